#pragma once
// How the platform's own screens look (ads, the store's dialog, alerts, the review prompt):
// one palette and the few pieces they are built from, so they read as the phone's screens
// over the game rather than the game's.

#include <functional>
#include <string>

#include "core/Math.h"
#include "ui/UiRect.h"

namespace nitro {

class GameObject;
class Scene;
class UiText;

namespace look {

constexpr Color kDim = Color::hex(0x05070d, 0.72f);
constexpr Color kSheet = Color::hex(0xf4f6fb);  // dialog sheets: light, as the phone's own
constexpr Color kSheetText = Color::hex(0x1d2230);
constexpr Color kSheetMuted = Color::hex(0x5b6478);
constexpr Color kAccent = Color::hex(0x2a6ef2);  // the platform's blue
constexpr Color kQuiet = Color::hex(0xdfe3ec);   // secondary buttons
constexpr Color kBuy = Color::hex(0x1f9d55);
constexpr Color kAdBlack = Color::hex(0x0b0f1a);
constexpr Color kAdBadge = Color::hex(0xf5c518);

// Sorting orders: the banner sits under the full-screen ads, dialogs over everything.
constexpr int kBannerOrder = 900;
constexpr int kFullScreenAdOrder = 1000;
constexpr int kDialogOrder = 1100;

// A persistent root canvas (it survives scene loads until its screen closes).
GameObject& screen(Scene& scene, const std::string& name, int sortingOrder, bool modal);
// A text element filling `parent`'s box (bold or regular face).
UiText& text(GameObject& parent, const std::string& name, const std::string& text, float size,
             Color color, bool bold, UiAnchor anchor, Vec2 position, Vec2 boxSize);
// A rounded button with a centred bold label; `onClick` runs when it is clicked.
GameObject& button(GameObject& parent, const std::string& name, const std::string& label,
                   Color fill, Color labelColor, UiAnchor anchor, Vec2 position, Vec2 size,
                   std::function<void()> onClick);
// Takes a screen away at once: it stops drawing and taking presses this frame, and the object
// goes at the end of the frame.
void close(GameObject& screen);

}  // namespace look
}  // namespace nitro
