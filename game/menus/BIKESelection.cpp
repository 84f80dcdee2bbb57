/*
 * Runs the garage screen around one static value, BIKEIndex, which picks both the model to show
 * and the catalogue row with its texts, price and ownership key. The arrows change the index and
 * call showModel, which ends in showBIKEINFO and setOwnedButtons, so model, texts and the play or
 * buy button change together. MouseDown only changes looks; MouseUp carries out the action.
 * Leaving the screen means showing another object and deactivating this one.
 */
#include "game/menus/BIKESelection.h"

#include "core/Log.h"
#include "game/core/ButtonLook.h"
#include "game/core/ScreenRay.h"
#include "game/core/SettingsKeys.h"
#include "game/hud/SoundController.h"
#include "game/menus/TotalCoins.h"
#include "game/menus/buyPopUP.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/TextMesh.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"
#include "settings/Settings.h"

namespace nitro {

// Built once, on the first call. A row's position is its BIKEIndex, so the rows must stay in the
// order of BIKEMeshObjs. The price text and the cost are separate values and must be changed
// together.
const std::vector<BIKESelection::CatalogueRow>& BIKESelection::catalogue() {
    static const std::vector<CatalogueRow> rows = {
        {"MODEL : Hunter ", "Top speed : 120 kmh", "PRice  :    FREE ", -1, 0},
        {"MODEL : Eagle", "Top speed : 130 kmh", "PRice  :     1000 ", 1000, 1},
        {"MODEL : Racer ", "Top speed : 130 kmh", "PRice  :     3000 ", 3000, 2},
        {"MODEL : Racer-X", "Top speed : 140 kmh", "PRice  :     4000 ", 4000, 3},
        {"MODEL : F1-Bike", "Top speed : 160 kmh", "PRice  :     5000 ", 5000, 4},
        {"MODEL : KTM", "Top speed : 180 kmh", "PRice  :     7000 ", 7000, 5},
        {"MODEL : Suzuki", "Top speed : 210 kmh", "PRice  :     15000 ", 15000, 6},
        {"MODEL : Yamaha", "Top speed : 245 kmh", "PRice  :     30000 ", 30000, 7},
        {"MODEL : Kawasaki Vulcan", "Top speed : 250 kmh", "PRice  :     40000 ", 40000, 8},
        {"MODEL : Yamaha YZF R15", "Top speed : 250 kmh", "PRice  :     50000 ", 50000, 9},
        {"MODEL : Suzuki Intruder", "Top speed : 255 kmh", "PRice  :     60000 ", 60000, 10},
        {"MODEL : KTM 390 Duke", "Top speed : 255 kmh", "PRice  :     70000 ", 70000, 11},
        // Shown only if a thirteenth model exists; reads bike 8's key and cannot be bought.
        {"MODEL : Truck", "Top speed : 180 kmh", "PRice  :     7000 ", -1, 8},
    };
    return rows;
}

void BIKESelection::describe(Describe<BIKESelection>& d) {
    d.field("uiCamera", &BIKESelection::uiCamera)
        .field("buttonRenders", &BIKESelection::buttonRenders)
        .field("buttonTexture", &BIKESelection::buttonTexture)
        .field("buyButton", &BIKESelection::buyButton)
        .field("playButton", &BIKESelection::playButton)
        .field("buyPopUp", &BIKESelection::buyPopUp)
        .field("InAPPMenu", &BIKESelection::InAPPMenu)
        .field("loadingLevelObj", &BIKESelection::loadingLevelObj)
        .field("menuObj", &BIKESelection::menuObj)
        .field("BIKEMeshObjs", &BIKESelection::BIKEMeshObjs)
        .field("BIKESpeedDisplayText", &BIKESelection::BIKESpeedDisplayText)
        .field("BIKEPriceDisplayText", &BIKESelection::BIKEPriceDisplayText)
        .field("headingText", &BIKESelection::headingText)
        .method("showNextBIKE", &BIKESelection::showNextBIKE)
        .method("showPreviousBIKE", &BIKESelection::showPreviousBIKE)
        .method("showBIKEINFO", &BIKESelection::showBIKEINFO)
        .method("purchaseBIKEs", &BIKESelection::purchaseBIKEs);
}

static void show(const Ref<GameObject>& g, bool on) {
    if (g) g->setActive(on);
}

void BIKESelection::setOwnedButtons(int key) {
    // Key 0 is owned without a lookup. For other keys a missing setting reads as 0, so the bike
    // counts as not owned until 1 is stored.
    bool owned = key == 0 || Settings::getInt(keys::bikePurchased(key), 0) == 1;
    // Exactly one of the two buttons is switched on, so a bike can be either played or bought.
    show(playButton, owned);
    show(buyButton, !owned);
}

// The garage always opens on the chosen bike: back from a run the scene shows its default
// model, while BIKEIndex is still the bike last ridden.
void BIKESelection::onEnable() { showModel(); }

void BIKESelection::update() {
    if (Input::getMouseButtonDown(0)) MouseDown(Input::mousePosition());
    if (Input::getMouseButtonUp(0)) MouseUp(Input::mousePosition());
    if (Input::getKeyUp(Key::Escape)) {
        show(menuObj, true);
        gameObject().setActive(false);
    }
}

void BIKESelection::MouseDown(Vec3 position) {
    GameObject* h = ScreenRay::hit(uiCamera.get(), position, 500);
    hit = h;
    if (!h) return;
    if (SoundController::Static) SoundController::Static->PlayClickSound();
    Log::info("mouse hit on " + h->name());
    // The order must match buttonRenders: "play" is name 2 and changes renderer 2. A shorter list
    // just leaves the later buttons without a pressed look.
    static const char* names[5] = {"next", "previous", "play", "buyBIKE", "wwq"};
    for (size_t i = 0; i < 5; ++i)
        if (h->name() == names[i] && i < buttonRenders.size())
            ButtonLook::set(buttonRenders[i], buttonTexture, 1);
}

void BIKESelection::MouseUp(Vec3 position) {
    // Done before the ray, so letting go beside a button also restores its look.
    for (auto& r : buttonRenders) ButtonLook::set(r, buttonTexture, 0);
    GameObject* h = ScreenRay::hit(uiCamera.get(), position, 500);
    hit = h;
    if (!h) return;
    const std::string& n = h->name();
    if (n == "next")
        showNextBIKE();
    else if (n == "previous")
        showPreviousBIKE();
    else if (n == "play") {
        // Ownership is not looked up again here; setOwnedButtons has already shown playButton only
        // for an owned bike.
        show(loadingLevelObj, true);
        gameObject().setActive(false);
    } else if (n == "buyBIKE")
        purchaseBIKEs();
}

void BIKESelection::showModel() {
    // Hiding every model first means no caller has to know which one was showing. An index outside
    // the list leaves them all hidden.
    for (auto& m : BIKEMeshObjs) show(m, false);
    if (BIKEIndex >= 0 && BIKEIndex < static_cast<int>(BIKEMeshObjs.size()))
        show(BIKEMeshObjs[BIKEIndex], true);
    showBIKEINFO();
}

void BIKESelection::showNextBIKE() {
    const int n = static_cast<int>(BIKEMeshObjs.size());
    // With no models, the wrap in showPreviousBIKE would give -1, so both methods leave the index
    // alone.
    if (n == 0) return;
    // Wraps at the end: with 12 models, 10 goes to 11 and 11 goes to 0.
    BIKEIndex = BIKEIndex + 1 > n - 1 ? 0 : BIKEIndex + 1;
    showModel();
}

void BIKESelection::showPreviousBIKE() {
    const int n = static_cast<int>(BIKEMeshObjs.size());
    if (n == 0) return;
    // Wraps at the start: with 12 models, 0 goes to 11.
    BIKEIndex = BIKEIndex - 1 < 0 ? n - 1 : BIKEIndex - 1;
    showModel();
}

void BIKESelection::showBIKEINFO() {
    const auto& rows = catalogue();
    // An index without a row keeps the previous texts and buttons.
    if (BIKEIndex < 0 || BIKEIndex >= static_cast<int>(rows.size())) return;
    const CatalogueRow& row = rows[BIKEIndex];
    if (headingText) headingText->setText(row.model);
    if (BIKESpeedDisplayText) BIKESpeedDisplayText->setText(row.speed);
    if (BIKEPriceDisplayText) BIKEPriceDisplayText->setText(row.price);
    setOwnedButtons(BIKEIndex == 0 ? 0 : row.ownershipKey);
}

void BIKESelection::purchaseBIKEs() {
    const auto& rows = catalogue();
    // Keeps out bike 0, which is free, and row 12, whose cost of -1 would pass the balance test
    // below even with no coins.
    if (BIKEIndex < 1 || BIKEIndex > 11 || BIKEIndex >= static_cast<int>(rows.size())) return;
    const int price = rows[BIKEIndex].cost;
    // Without a TotalCoins instance the balance counts as 0, which is below every price that gets
    // this far, so InAPPMenu opens.
    const int balance = TotalCoins::staticInstance ? TotalCoins::staticInstance->totalCoins : 0;
    // A balance equal to the price is enough: for bike 3 at 4000, a balance of 4000 opens the
    // popup and 3999 opens InAPPMenu.
    if (balance >= price) {
        // Set before the popup is shown, so the price is in place when it opens. No coins are
        // taken here.
        buyPopUP::BIKECost = price;
        show(buyPopUp, true);
    } else {
        show(InAPPMenu, true);
    }
    gameObject().setActive(false);
}

}  // namespace nitro
