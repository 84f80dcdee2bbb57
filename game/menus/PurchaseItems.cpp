/*
 * Runs the shop screen from pointer rays. A press only changes a button's look and may click; the
 * release over a button does the buying or leaves the screen. Stock counts live in Settings, not
 * in this object, so a purchase reads the count, writes it back raised by one and then refreshes
 * the label or the lamps. Coins go through the TotalCoins wallet when one is present. A price
 * above the balance hides this object and opens inAppMenu.
 */
#include "game/menus/PurchaseItems.h"

#include "core/Log.h"
#include "core/Text.h"
#include "game/core/ButtonLook.h"
#include "game/core/ScreenRay.h"
#include "game/core/SettingsKeys.h"
#include "game/hud/SoundController.h"
#include "game/menus/TotalCoins.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/TextMesh.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"
#include "settings/Settings.h"

namespace nitro {

void PurchaseItems::describe(Describe<PurchaseItems>& d) {
    d.field("Cam", &PurchaseItems::Cam)
        .field("NitrousCost", &PurchaseItems::NitrousCost)
        .field("MagnetCost", &PurchaseItems::MagnetCost)
        .field("mainmenu", &PurchaseItems::mainmenu)
        .field("Storemenu", &PurchaseItems::Storemenu)
        .field("inAppMenu", &PurchaseItems::inAppMenu)
        .field("NitrousCountTxt", &PurchaseItems::NitrousCountTxt)
        .field("MagnetPower1", &PurchaseItems::MagnetPower1)
        .field("MagnetPower2", &PurchaseItems::MagnetPower2)
        .field("MagnetPower3", &PurchaseItems::MagnetPower3)
        .field("MagnetPower4", &PurchaseItems::MagnetPower4)
        .field("BuyNitrousRender", &PurchaseItems::BuyNitrousRender)
        .field("BuyMagnetRender", &PurchaseItems::BuyMagnetRender)
        .field("BackRender", &PurchaseItems::BackRender)
        .field("BuyNitrousTexture", &PurchaseItems::BuyNitrousTexture)
        .field("BuyMagnetTexture", &PurchaseItems::BuyMagnetTexture)
        .field("BackTexture", &PurchaseItems::BackTexture);
}

// Lights the lamps from the first one up: a count of 2 turns on MagnetPower1 and MagnetPower2 and
// turns off the other two. A count outside 0 to 4 leaves them all as they were.
void PurchaseItems::showLamps(int count) {
    if (count < 0 || count > 4) return;
    const Ref<GameObject>* lamps[4] = {&MagnetPower1, &MagnetPower2, &MagnetPower3, &MagnetPower4};
    for (int i = 0; i < 4; ++i)
        if (*lamps[i]) (*lamps[i])->setActive(i < count);
}

// Fills the label and lamps from the stored counts; after this they change only when update
// completes a purchase.
void PurchaseItems::start() {
    if (NitrousCountTxt)
        NitrousCountTxt->setText(std::to_string(Settings::getInt(keys::kNitrousCount, 0)));
    showLamps(Settings::getInt(keys::kMagnetCount, 0));
}

void PurchaseItems::update() {
    if (Input::getMouseButtonUp(0)) {
        // All three looks are reset before the ray is cast, so a button that was pressed and then
        // released elsewhere does not stay in its pressed texture.
        ButtonLook::set(BuyNitrousRender, BuyNitrousTexture, 0);
        ButtonLook::set(BuyMagnetRender, BuyMagnetTexture, 0);
        ButtonLook::set(BackRender, BackTexture, 0);
        GameObject* h = ScreenRay::hit(Cam.get(), Input::mousePosition(), Physics::kInfinity);
        if (h) {
            hitObjName = h->name();
            // Without a wallet the balance comes from the same key that the wallet itself reads,
            // so both paths compare against the same number.
            TotalCoins* wallet = TotalCoins::staticInstance.get();
            const int balance =
                wallet ? wallet->getCoinCount() : Settings::getInt(keys::kTotalCoins, 0);
            if (hitObjName == "BuyNitrous") {
                // A balance equal to the price is enough: 200 coins buy a unit at the default cost
                // of 200.
                if (balance >= NitrousCost) {
                    const int stock = Settings::getInt(keys::kNitrousCount, 0);
                    if (stock == 100) return;  // at the limit: nothing else this frame
                    Settings::setInt(keys::kNitrousCount, stock + 1);
                    if (NitrousCountTxt)
                        NitrousCountTxt->setText(
                            std::to_string(Settings::getInt(keys::kNitrousCount, 0)));
                    if (wallet) wallet->deductCoins(NitrousCost);
                } else {
                    gameObject().setActive(false);
                    if (inAppMenu) inAppMenu->setActive(true);
                }
            } else if (hitObjName == "BackBtn") {
                if (mainmenu) mainmenu->setActive(true);
                if (Storemenu) Storemenu->setActive(false);
            } else if (hitObjName == "BuyMagnet") {
                const int count = Settings::getInt(keys::kMagnetCount, 0);
                Log::info(str("hit Obj", balance, " :: ", MagnetCost, " ::: ", count));
                // A count of 3 still allows the fourth upgrade; at 4 neither branch runs and the
                // release has no effect. A balance equal to the cost buys here, so the branch
                // below only ever sees smaller balances.
                if (balance >= MagnetCost && count <= 3) {
                    Log::info("Magnet activated");
                    Settings::setInt(keys::kMagnetCount, count + 1);
                    if (wallet) wallet->deductCoins(MagnetCost);
                    // The count was at most 3, so this passes at most 4 and stays inside the range
                    // showLamps accepts.
                    showLamps(count + 1);
                } else if (balance <= MagnetCost && count <= 3) {
                    gameObject().setActive(false);
                    if (inAppMenu) inAppMenu->setActive(true);
                }
            }
        }
    }
    // Presses come after releases, so if both arrive in one frame the pressed look is set last.
    if (Input::getMouseButtonDown(0)) {
        GameObject* h = ScreenRay::hit(Cam.get(), Input::mousePosition(), Physics::kInfinity);
        if (!h) return;
        hitObjName = h->name();
        if (hitObjName == "BuyNitrous") {
            if (SoundController::Static) SoundController::Static->PlayClickSound();
            ButtonLook::set(BuyNitrousRender, BuyNitrousTexture, 1);
        } else if (hitObjName == "BuyMagnet") {
            if (SoundController::Static) SoundController::Static->PlayClickSound();
            ButtonLook::set(BuyMagnetRender, BuyMagnetTexture, 1);
        } else if (hitObjName == "BackBtn") {
            ButtonLook::set(BackRender, BackTexture, 1);
        }
    }
}

}  // namespace nitro
