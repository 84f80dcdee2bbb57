#pragma once
// The banner: a strip the width of the screen along its top or bottom edge, as tall as a phone
// banner of 320 x 50 is at the width the interface was laid out for (kHeight canvas units). It
// shows the house ad in one line; a press on it opens the ad's link. It does not block the
// game: presses beside it go to the game as usual.

#include "services/AdsProvider.h"

namespace nitro {

struct HouseAd;
class GameObject;

struct BannerAd {
    static constexpr float kHeight = 100;
    // The banner's screen ("AdBanner") in the running engine's scene, or null without one.
    static GameObject* open(BannerPosition position, const HouseAd& ad);
};

}  // namespace nitro
