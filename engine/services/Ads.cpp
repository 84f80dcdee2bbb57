/*
 * Keeps the provider shared by the ads fronts in one function-local slot, whose factory builds
 * LocalAds from the configured house ad when no other is set.
 */
#include "services/Ads.h"

#include "services/HouseAd.h"
#include "services/LocalAds.h"
#include "services/ProviderSlot.h"

namespace nitro {

namespace {
ProviderSlot<AdsProvider>& slot() {
    static ProviderSlot<AdsProvider> s(
        [] { return std::make_shared<LocalAds>(HouseAd::configured()); });
    return s;
}
}  // namespace

AdsProvider& Ads::provider() { return slot().get(); }
void Ads::setProvider(std::shared_ptr<AdsProvider> p) { slot().set(std::move(p)); }
void Ads::reset() { slot().reset(); }

}  // namespace nitro
