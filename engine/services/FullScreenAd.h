#pragma once
// A full-screen advertisement over the game, the house ad (HouseAd.h) in a modal screen:
//
//   interstitial  the "AdClose" button appears kCloseDelay seconds after it opens (a countdown
//                 stands in its place until then); the ad stays until it is closed.
//   rewarded      a video of kVideoLength seconds counting down with a progress bar; it
//                 completes by itself at the end, unless its "AdClose" button (there from the
//                 start) is pressed first.
//
// Times are unscaled (a paused game does not stop the ad). The back key presses "AdClose"
// once it is there.

#include <functional>
#include <string>

#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

struct HouseAd;
class UiText;
class UiProgressBar;
template <class T>
class Describe;

class FullScreenAd : public Behaviour {
  public:
    enum class Kind { Interstitial, Rewarded };
    static constexpr float kCloseDelay = 3.0f;
    static constexpr float kVideoLength = 5.0f;

    static void describe(Describe<FullScreenAd>& d);

    // Opens an ad in the running engine's scene; `finished(completed)` runs once when it goes
    // (completed: the video was watched to the end; an interstitial reports true when closed).
    // Null without a running engine.
    static FullScreenAd* open(Kind kind, const HouseAd& ad, std::function<void(bool)> finished);

    Kind kind() const { return kind_; }
    float elapsed() const { return elapsed_; }

    void update() override;

  private:
    void build(const HouseAd& ad);
    void finish(bool completed);

    Kind kind_ = Kind::Interstitial;
    float elapsed_ = 0;
    bool done_ = false;
    std::function<void(bool)> finished_;
    Ref<GameObject> close_, wait_;
    Ref<UiText> waitText_, countdown_;
    Ref<UiProgressBar> bar_;
};

}  // namespace nitro
