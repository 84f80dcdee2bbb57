#pragma once
// Store purchases of consumable products as game code sees them. A purchase is asked for by
// product name; the store reports, between frames, either purchaseCompleted(product) or
// purchaseFailed(product, reason) (a cancel is a failure with reason "cancelled"). A store
// that is not initialised (offline, or before start-up) refuses every purchase.
//
// The local provider (LocalStore) is a sandbox store with a confirm / cancel dialog; its
// products and prices come from assets/services/store.json:
//   {"products": [{"name": "COINS 2000", "price": "$0.99"}, ...]}

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Event.h"

namespace nitro {

struct StoreProduct {
    std::string name;
    std::string price;  // as the store shows it
};

class StoreProvider {
  public:
    virtual ~StoreProvider() = default;
    virtual void initialize() = 0;
    virtual bool initialized() const = 0;
    virtual std::vector<StoreProduct> products() const = 0;
    // Reports through Store::reportCompleted / reportFailed.
    virtual void purchase(const std::string& product) = 0;
};

class Store {
  public:
    static void initialize();
    static bool isInitialized();
    static void purchase(const std::string& product);
    static std::optional<StoreProduct> product(const std::string& name);

    // (product) / (product, reason), between frames.
    static Event<const std::string&>& purchaseCompleted();
    static Event<const std::string&, const std::string&>& purchaseFailed();

    // What providers call; the events follow between frames.
    static void reportCompleted(const std::string& product);
    static void reportFailed(const std::string& product, const std::string& reason);

    static StoreProvider& provider();
    static void setProvider(std::shared_ptr<StoreProvider> provider);
    // Drops the provider and the subscribers (tests).
    static void reset();

    static constexpr const char* kCatalogueFile = "services/store.json";
};

}  // namespace nitro
