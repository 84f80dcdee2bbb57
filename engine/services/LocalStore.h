#pragma once
// A sandbox store on this machine. A purchase opens the platform dialog naming the product and
// its price, with "StoreBuy" and "StoreCancel" (the back key cancels); buying completes the
// purchase, cancelling fails it with "cancelled". Nothing is charged. It logs:
//
//   store: initialised (N products)      store: not initialised (offline)
//   store: confirm purchase of NAME for PRICE
//   store: purchase completed: NAME      store: purchase cancelled: NAME
//
// Offline (Connectivity) it does not initialise. One purchase at a time.

#include <vector>

#include "scene/Ref.h"
#include "services/Store.h"

namespace nitro {

class GameObject;

class LocalStore final : public StoreProvider {
  public:
    explicit LocalStore(std::vector<StoreProduct> products);

    void initialize() override;
    bool initialized() const override { return initialized_; }
    std::vector<StoreProduct> products() const override { return products_; }
    void purchase(const std::string& product) override;

    // The running game's catalogue (store.json); empty without one.
    static std::vector<StoreProduct> configuredProducts();

  private:
    std::vector<StoreProduct> products_;
    bool initialized_ = false;
    Ref<GameObject> dialog_;
};

}  // namespace nitro
