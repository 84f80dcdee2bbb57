/*
 * Sells a character once for coins and remembers the sale as a flag in the settings store. awake
 * must run before the other calls, because they use the upper-cased name as the key.
 */
#include "game/template/Character.h"

#include <algorithm>
#include <cctype>

#include "core/Log.h"
#include "game/template/CoinManager.h"
#include "scene/Describe.h"
#include "settings/Settings.h"

namespace Tolvo {

using namespace nitro;

void Character::describe(Describe<Character>& d) {
    d.field("characterSequenceNumber", &Character::characterSequenceNumber)
        .field("characterName", &Character::characterName)
        .field("price", &Character::price)
        .range(0)
        .field("isFree", &Character::isFree);
}

void Character::awake() {
    // toupper is undefined for negative char values, hence the unsigned char parameter.
    std::transform(characterName.begin(), characterName.end(), characterName.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
}

bool Character::IsUnlocked() const { return isFree || Settings::getInt(characterName, 0) == 1; }

bool Character::Unlock() {
    if (isFree) return true;
    if (Settings::getInt(characterName, 0) == 1) return true;
    CoinManager* wallet = CoinManager::Instance();
    if (!wallet) {
        Log::warning("unlock " + characterName + ": no coin wallet in this scene");
        return false;
    }
    // A balance equal to the price is enough: at a price of 100, 100 coins buy and 99 do not.
    if (wallet->Coins() < price) return false;
    // The flag is flushed before the coins go, so an interruption between the two cannot take
    // coins without unlocking.
    Settings::setInt(characterName, 1);
    Settings::flush();
    wallet->RemoveCoins(price);
    return true;
}

}  // namespace Tolvo
