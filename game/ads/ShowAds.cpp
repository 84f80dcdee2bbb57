/*
 * Draws one random number per call and logs by its value: below 2 the interstitial line, 6 to 9
 * the video line, otherwise nothing.
 */
#include "game/ads/ShowAds.h"

#include "core/Log.h"
#include "core/Random.h"
#include "scene/Describe.h"

namespace nitro {

void ShowAds::describe(Describe<ShowAds>& d) { d.method("ShowMeAds", &ShowAds::ShowMeAds); }

void ShowAds::ShowMeAds() {
    int r = Random::range(0, 12);
    if (r < 2)
        Log::info(" :::: ShowInterstitial :::::");
    else if (r >= 6 && r <= 9)
        Log::info(" :::: ShowVideoAds :::::");
}

}  // namespace nitro
