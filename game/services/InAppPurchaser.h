#pragma once
// The template library's store purchaser, one per process (a later copy removes its object):
// starts purchases of consumable coin packs and, when the store reports one complete, adds the
// pack's coins to the coin balance ("TotalCoins"). Without an initialised store a purchase
// shows the "Service Unavailable" alert instead.

#include <string>
#include <vector>

#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {
template <class T>
class Describe;
}

namespace Tolvo {

struct CoinPack {
    std::string productName;  // the store product
    std::string priceString;  // price text for display
    int coinValue = 0;        // coins it grants
    static void describe(nitro::Describe<CoinPack>& d);
};

class InAppPurchaser : public nitro::Behaviour {
  public:
    static InAppPurchaser* Instance() { return instance_.get(); }
    static void resetStatics() { instance_ = nullptr; }

    std::vector<CoinPack> coinPacks;

    static void describe(nitro::Describe<InAppPurchaser>& d);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void Purchase(const std::string& productName);
    // The store reported `productName` bought: the first coin pack of that product pays.
    void OnPurchaseCompleted(const std::string& productName);
    // Adds 50000 coins. No code calls it.
    void PurcComplete();

  private:
    bool subscribed_ = false;
    static inline nitro::Ref<InAppPurchaser> instance_;
};

}  // namespace Tolvo
