/*
 * Keeps the coin balance in memory and mirrors it to the settings store. Reset loads it; AddCoins
 * and RemoveCoins change it and end in store, which saves the balance before raising CoinsUpdated,
 * so a handler finds the new value in either place.
 */
#include "game/template/CoinManager.h"

#include <limits>

#include "game/services/SingleInstance.h"
#include "scene/Describe.h"
#include "settings/Settings.h"

namespace Tolvo {

using namespace nitro;

namespace {
// The sum is formed in a wider type and held at the int limits: 2147483647 + 50 stays 2147483647.
int saturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
}  // namespace

void CoinManager::describe(Describe<CoinManager>& d) {
    d.field("initialCoins", &CoinManager::initialCoins)
        .method("Reset", &CoinManager::Reset)
        .method("AddCoins", &CoinManager::AddCoins)
        .method("RemoveCoins", &CoinManager::RemoveCoins);
}

void CoinManager::resetStatics() {
    instance_ = nullptr;
    CoinsUpdated.clear();
}

void CoinManager::awake() { keepFirstInstance(instance_, *this); }

void CoinManager::start() {
    if (instance_.get() == this) Reset();
}

void CoinManager::Reset() { _coins = Settings::getInt(PPK_COINS, initialCoins); }

void CoinManager::store() {
    Settings::setInt(PPK_COINS, _coins);
    CoinsUpdated.raise(_coins);
}

void CoinManager::AddCoins(int amount) {
    _coins = saturatingAdd(_coins, amount);
    store();
}

void CoinManager::RemoveCoins(int amount) {
    // The smallest int has no positive counterpart, so negating it would overflow; the largest int
    // is added in its place. The balance is not checked here, so callers compare first, as
    // Character::Unlock does.
    _coins = amount == std::numeric_limits<int>::min()
                 ? saturatingAdd(_coins, std::numeric_limits<int>::max())
                 : saturatingAdd(_coins, -amount);
    store();
}

}  // namespace Tolvo
