/*
 * Builds the banner in one pass out of interface elements, on a screen of its own, and hands that
 * screen's root to the caller. Nothing here changes the strip afterwards.
 */
#include "services/BannerAd.h"

#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "services/Application.h"
#include "services/HouseAd.h"
#include "services/ServiceLook.h"
#include "ui/UiBuilder.h"
#include "ui/UiImage.h"
#include "ui/UiText.h"

namespace nitro {

GameObject* BannerAd::open(BannerPosition position, const HouseAd& ad) {
    if (!Engine::exists()) return nullptr;
    // The last argument is false where the dialog and the full-screen ad pass true: presses beside
    // the strip must still reach the game.
    GameObject& root =
        look::screen(Engine::current().scene(), "AdBanner", look::kBannerOrder, false);
    bool top = position == BannerPosition::Top;
    GameObject& strip = makeUiElement(
        root, "Banner", top ? UiAnchor::StretchTop : UiAnchor::StretchBottom, {0, 0}, {0, kHeight});
    addUiImage(strip, Color::hex(0x111827));
    // A thin line of the ad's colour on the side that faces the game.
    addUiImage(makeUiElement(strip, "Edge", top ? UiAnchor::StretchBottom : UiAnchor::StretchTop,
                             {0, 0}, {0, 4}),
               Color::hex(0xffb020));
    GameObject& badge = makeUiElement(strip, "AdBadge", UiAnchor::TopLeft, {8, -8}, {40, 24});
    addUiImage(badge, look::kAdBadge, UiShape::Rounded, 6);
    look::text(badge, "Label", "Ad", 16, look::kAdBlack, true, UiAnchor::Stretch, {}, {});
    look::text(strip, "Title", ad.title, 34, Color::hex(0xffb020), true, UiAnchor::Left, {60, 14},
               {380, 42})
        .alignment = TextAnchor::MiddleLeft;
    look::text(strip, "Text", ad.banner, 22, Color::white(), false, UiAnchor::Left, {60, -22},
               {380, 32})
        .alignment = TextAnchor::MiddleLeft;
    GameObject& cta = makeUiElement(strip, "CallToAction", UiAnchor::Right, {-16, 0}, {150, 60});
    addUiImage(cta, Color::hex(0x2fb44f), UiShape::Rounded, 30);
    look::text(cta, "Label", ad.callToAction, 24, Color::white(), true, UiAnchor::Stretch, {},
               {-16, 0})
        .wrap = false;
    // The press handler outlives this call while `ad` is only a reference, so the handler keeps
    // its own copy of the link.
    std::string link = ad.link;
    // The whole strip is the button; the call to action is only drawn. With an empty link the ad
    // still shows and a press does nothing.
    addUiButton(strip, [link] {
        if (!link.empty()) Application::openUrl(link);
    });
    return &root;
}

}  // namespace nitro
