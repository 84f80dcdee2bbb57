/*
 * Forwards both review calls to the provider in a static slot, adding no check of its own.
 */
#include "services/StoreReview.h"

#include "services/LocalStoreReview.h"
#include "services/ProviderSlot.h"

namespace nitro {

namespace {
ProviderSlot<StoreReviewProvider>& slot() {
    // The default comes from configured() instead of a plain constructor call, and the slot
    // receives a factory, not a finished provider.
    static ProviderSlot<StoreReviewProvider> s([] { return LocalStoreReview::configured(); });
    return s;
}
}  // namespace

bool StoreReview::canRequestReview() { return provider().canRequestReview(); }
void StoreReview::requestReview() { provider().requestReview(); }

StoreReviewProvider& StoreReview::provider() { return slot().get(); }
void StoreReview::setProvider(std::shared_ptr<StoreReviewProvider> p) { slot().set(std::move(p)); }
void StoreReview::reset() { slot().reset(); }

}  // namespace nitro
