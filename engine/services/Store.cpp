/*
 * Passes requests to the current provider and carries outcomes back as events. A provider calls a
 * report function, which posts a callback to ServiceQueue; the event is raised when the queue is
 * delivered. Provider and events share one static state.
 */
#include "services/Store.h"

#include "services/LocalStore.h"
#include "services/ProviderSlot.h"
#include "services/ServiceQueue.h"

namespace nitro {

namespace {
struct State {
    ProviderSlot<StoreProvider> slot{
        [] { return std::make_shared<LocalStore>(LocalStore::configuredProducts()); }};
    Event<const std::string&> completed;
    Event<const std::string&, const std::string&> failed;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void Store::initialize() { provider().initialize(); }
bool Store::isInitialized() { return provider().initialized(); }
void Store::purchase(const std::string& product) { provider().purchase(product); }

std::optional<StoreProduct> Store::product(const std::string& name) {
    // The provider is asked for its list at every call; if two products share a name, the first
    // wins.
    for (auto& p : provider().products())
        if (p.name == name) return p;
    return std::nullopt;
}

Event<const std::string&>& Store::purchaseCompleted() { return state().completed; }
Event<const std::string&, const std::string&>& Store::purchaseFailed() { return state().failed; }

void Store::reportCompleted(const std::string& product) {
    // The name is captured by copy because the caller's string may be gone by delivery:
    // ScriptedStore erases it right after reporting.
    ServiceQueue::post([product] { state().completed.raise(product); });
}

void Store::reportFailed(const std::string& product, const std::string& reason) {
    ServiceQueue::post([product, reason] { state().failed.raise(product, reason); });
}

StoreProvider& Store::provider() { return state().slot.get(); }
void Store::setProvider(std::shared_ptr<StoreProvider> p) { state().slot.set(std::move(p)); }

// Reports already posted stay in ServiceQueue, which resetServices() clears separately.
void Store::reset() {
    state().slot.reset();
    state().completed.clear();
    state().failed.clear();
}

}  // namespace nitro
