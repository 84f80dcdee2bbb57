/*
 * Keeps the coin balance in Settings and treats totalCoins as a copy for display. Adding and
 * deducting read the stored number, write the new one and then call UpdateCoins to reload the copy
 * and the label.
 */
#include "game/menus/TotalCoins.h"

#include "game/core/SettingsKeys.h"
#include "input/Input.h"
#include "render/TextMesh.h"
#include "scene/Describe.h"
#include "settings/Settings.h"

namespace nitro {

void TotalCoins::describe(Describe<TotalCoins>& d) {
    d.field("coinsTxt", &TotalCoins::coinsTxt)
        .method("AddCoins", &TotalCoins::AddCoins)
        .method("deductCoins", &TotalCoins::deductCoins)
        .method("UpdateCoins", &TotalCoins::UpdateCoins)
        .method("ClearCoins", &TotalCoins::ClearCoins);
}

int TotalCoins::getCoinCount() const { return Settings::getInt(keys::kTotalCoins, 0); }

void TotalCoins::AddCoins(int coins) {
    Settings::setInt(keys::kTotalCoins, Settings::getInt(keys::kTotalCoins, 0) + coins);
    UpdateCoins();
}

// Does not compare with the balance, so the caller must do it first, as PurchaseItems does: 150
// less 200 would be stored as -50.
void TotalCoins::deductCoins(int coins) {
    Settings::setInt(keys::kTotalCoins, Settings::getInt(keys::kTotalCoins, 0) - coins);
    UpdateCoins();
}

void TotalCoins::UpdateCoins() {
    totalCoins = Settings::getInt(keys::kTotalCoins, 0);
    if (coinsTxt) coinsTxt->setText(std::to_string(totalCoins));
}

void TotalCoins::ClearCoins() {
    Settings::deleteAll();
    UpdateCoins();
}

void TotalCoins::start() {
    staticInstance = this;
    UpdateCoins();
}

void TotalCoins::update() {
    // Reloading here also shows changes written straight to Settings.
    UpdateCoins();
    if (Input::getKeyDown(Key::G)) AddCoins(1000);
}

}  // namespace nitro
