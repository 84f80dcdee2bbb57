#pragma once
// The advertisement provider the ads fronts share: LocalAds (house ads drawn over the game)
// unless a test sets another.

#include <memory>

#include "services/AdsProvider.h"

namespace nitro {

class Ads {
  public:
    // Made on first use: LocalAds with the house ad of assets/services/ads.json.
    static AdsProvider& provider();
    static void setProvider(std::shared_ptr<AdsProvider> provider);
    static void reset();

    static constexpr const char* kConfigFile = "services/ads.json";
};

}  // namespace nitro
