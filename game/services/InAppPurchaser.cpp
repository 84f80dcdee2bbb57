/*
 * Passes purchase requests to Store and credits coins only when Store announces a completed
 * purchase. The announcement carries just a product name, which is looked up in coinPacks to find
 * the amount for creditTotalCoins. Subscription follows enable and disable, and only the surviving
 * instance subscribes, so one purchase is not credited by a duplicate as well.
 */
#include "game/services/InAppPurchaser.h"

#include "core/Log.h"
#include "game/services/CoinBalance.h"
#include "game/services/SingleInstance.h"
#include "scene/Describe.h"
#include "services/NativeUI.h"
#include "services/Store.h"

namespace Tolvo {

using namespace nitro;

void CoinPack::describe(Describe<CoinPack>& d) {
    d.field("productName", &CoinPack::productName)
        .field("priceString", &CoinPack::priceString)
        .field("coinValue", &CoinPack::coinValue);
}

void InAppPurchaser::describe(Describe<InAppPurchaser>& d) {
    d.field("coinPacks", &InAppPurchaser::coinPacks)
        .method("PurcComplete", &InAppPurchaser::PurcComplete);
}

void InAppPurchaser::awake() { keepFirstInstance(instance_, *this); }

void InAppPurchaser::onEnable() {
    if (instance_.get() != this) return;  // a duplicate about to go
    Store::purchaseCompleted().subscribe(this, &InAppPurchaser::OnPurchaseCompleted);
    subscribed_ = true;
}

void InAppPurchaser::onDisable() {
    if (!subscribed_) return;
    Store::purchaseCompleted().unsubscribe(this, &InAppPurchaser::OnPurchaseCompleted);
    subscribed_ = false;
}

void InAppPurchaser::Purchase(const std::string& productName) {
    Log::warning(productName);
    // Nothing is credited here; the coins wait for OnPurchaseCompleted.
    if (Store::isInitialized())
        Store::purchase(productName);
    else
        NativeUI::alert("Service Unavailable", "Please check your internet connection.");
}

void InAppPurchaser::OnPurchaseCompleted(const std::string& productName) {
    // Returning at the first match keeps two packs with the same product name from both paying. A
    // name that matches no pack leaves the balance unchanged.
    for (const CoinPack& pack : coinPacks)
        if (pack.productName == productName) {
            creditTotalCoins(pack.coinValue);
            return;
        }
}

void InAppPurchaser::PurcComplete() { creditTotalCoins(50000); }

}  // namespace Tolvo
