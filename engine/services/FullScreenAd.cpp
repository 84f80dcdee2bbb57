/*
 * Shows a house ad over the whole screen and tells the caller once how it ended. open() sets the
 * kind and the callback before build(), which branches on the kind and ends with a first update().
 * From then on update() runs the clock: an interstitial trades its countdown for the close button,
 * a rewarded video fills a bar and ends by itself. Both ways out meet in finish().
 */
#include "services/FullScreenAd.h"

#include <cmath>

#include "core/Text.h"
#include "scene/Describe.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "scene/Time.h"
#include "services/HouseAd.h"
#include "services/ServiceLook.h"
#include "ui/UiBuilder.h"
#include "ui/UiCanvas.h"
#include "ui/UiImage.h"
#include "ui/UiProgressBar.h"
#include "ui/UiText.h"

namespace nitro {

void FullScreenAd::describe(Describe<FullScreenAd>&) {}

FullScreenAd* FullScreenAd::open(Kind kind, const HouseAd& ad, std::function<void(bool)> finished) {
    if (!Engine::exists()) return nullptr;
    GameObject& root = look::screen(Engine::current().scene(),
                                    kind == Kind::Rewarded ? "AdRewardedVideo" : "AdInterstitial",
                                    look::kFullScreenAdOrder, true);
    // Must match the name build() gives the close button, since the back key finds it by that
    // name.
    root.getComponent<UiCanvas>()->backButton = "AdClose";
    auto* view = root.addComponent<FullScreenAd>();
    view->kind_ = kind;
    view->finished_ = std::move(finished);
    view->build(ad);
    return view;
}

void FullScreenAd::build(const HouseAd& ad) {
    GameObject& root = gameObject();
    addUiImage(makeUiElement(root, "Backdrop", UiAnchor::Stretch, {}, {}), look::kAdBlack);
    // The ad's content is laid out on a phone-shaped stage in the middle of the screen.
    GameObject& stage = makeUiElement(root, "Stage", UiAnchor::Center, {0, 0}, {640, 1136});
    buildHouseAd(stage, ad);

    GameObject& badge = makeUiElement(root, "AdBadge", UiAnchor::TopLeft, {24, -28}, {76, 44});
    addUiImage(badge, look::kAdBadge, UiShape::Rounded, 10);
    look::text(badge, "Label", "Ad", 28, look::kAdBlack, true, UiAnchor::Stretch, {}, {});
    look::text(root, "Advertiser", ad.advertiser, 24, Color::hex(0xb8c2dc), false,
               UiAnchor::TopLeft, {112, -28}, {300, 44})
        .alignment = TextAnchor::MiddleLeft;

    GameObject& close = makeUiElement(root, "AdClose", UiAnchor::TopRight, {-20, -20}, {88, 88});
    addUiImage(close, Color::hex(0xffffff, 0.92f), UiShape::Circle);
    UiText& x =
        look::text(close, "Label", "\u2715", 46, look::kAdBlack, true, UiAnchor::Stretch, {}, {});
    x.wrap = false;
    // Closing an interstitial counts as completed; closing a rewarded video before its end reports
    // false.
    addUiButton(close, [this] { finish(kind_ == Kind::Interstitial); });
    close_ = &close;

    if (kind_ == Kind::Interstitial) {
        // Hidden, not left out: the waiting circle holds the same corner and size until update()
        // swaps the two.
        close.setActive(false);
        GameObject& wait = makeUiElement(root, "AdWait", UiAnchor::TopRight, {-20, -20}, {88, 88});
        addUiImage(wait, Color::hex(0xffffff, 0.18f), UiShape::Circle).outlineWidth = 0;
        waitText_ =
            &look::text(wait, "Label", "3", 40, Color::white(), true, UiAnchor::Stretch, {}, {});
        wait_ = &wait;
    } else {
        // Under the badge and the close button, in the stage's free top.
        GameObject& strip = makeUiElement(stage, "Reward", UiAnchor::Top, {0, -110}, {600, 90});
        countdown_ = &look::text(strip, "Countdown", "", 30, Color::white(), true, UiAnchor::Top,
                                 {0, 0}, {600, 46});
        GameObject& barObject =
            makeUiElement(strip, "Progress", UiAnchor::Bottom, {0, 10}, {560, 20});
        auto* bar = barObject.addComponent<UiProgressBar>();
        bar->fillColor = look::kAdBadge;
        bar->backgroundColor = Color::hex(0xffffff, 0.25f);
        bar->cornerRadius = 11;
        bar_ = bar;
    }
    // Fills in the countdown at once, so that the ad does not appear with the placeholder texts.
    update();
}

void FullScreenAd::update() {
    if (done_) return;
    // Unscaled time, so a game that slows or freezes its own clock does not hold up the ad.
    // Nothing is counted until the component has started.
    if (started()) elapsed_ += Time::unscaledDeltaTime();
    if (kind_ == Kind::Interstitial) {
        if (elapsed_ >= kCloseDelay) {
            if (wait_) wait_->setActive(false);
            if (close_) close_->setActive(true);
        } else if (waitText_) {
            // Rounded up: 2.1 seconds left shows 3 and 0.2 shows 1, and 0 is never shown because
            // the branch above takes over first.
            waitText_->text = std::to_string(static_cast<int>(std::ceil(kCloseDelay - elapsed_)));
        }
        return;
    }
    if (elapsed_ >= kVideoLength) {
        finish(true);
        return;
    }
    int left = static_cast<int>(std::ceil(kVideoLength - elapsed_));
    if (countdown_) countdown_->text = str("Reward in ", left, left == 1 ? " second" : " seconds");
    // Stays below 1, since reaching the full length has already returned through finish().
    if (bar_) bar_->value = elapsed_ / kVideoLength;
}

void FullScreenAd::finish(bool completed) {
    // A press on the close button and the end of the video may both arrive; the first one decides
    // the answer.
    if (done_) return;
    done_ = true;
    // Moved into a local before the screen is closed, so the call at the end uses no member of an
    // object that is going away.
    auto finished = std::move(finished_);
    look::close(gameObject());
    if (finished) finished(completed);
}

}  // namespace nitro
