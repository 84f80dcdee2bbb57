#pragma once
// The root of a screen interface: the elements below this object (UiRect, UiImage, UiText,
// UiButton, UiProgressBar) are laid out on the screen and drawn over the 3D view.
//
// Canvas units: a layout is made for a screen of `referenceSize`; on the real screen one unit
// is, by `scaleMode`: Fit, min(width / reference width, height / reference height) pixels, so
// elements anchored to the screen's edges stay inside it whatever its shape; MatchHeight,
// height / reference height, so the interface keeps its place over a 3D interface seen by an
// orthographic camera of fixed height; MatchWidth, width / reference width. Canvases draw in
// increasing `sortingOrder` (equal orders in the order they became active).
//
// A modal canvas takes every press and key while it is active: nothing below it, neither lower
// canvases nor the game, sees them. The back key (Escape) then clicks its `backButton` (the
// name of a UiButton below it), if it names one.
//
// Data fields: "referenceSize" ([640, 1136]), "scaleMode" (UiScaleMode, Fit), "sortingOrder"
// (0), "modal" (false), "backButton" ("").

#include <string>

#include "core/Math.h"
#include "scene/Component.h"

namespace nitro {

template <class T>
class Describe;
class UiSystem;

enum class UiScaleMode { Fit, MatchHeight, MatchWidth };

class UiCanvas : public Component {
  public:
    static void describe(Describe<UiCanvas>& d);
    ~UiCanvas() override;

    Vec2 referenceSize{640, 1136};
    UiScaleMode scaleMode = UiScaleMode::Fit;
    int sortingOrder = 0;
    bool modal = false;
    std::string backButton;

    // Pixels per canvas unit on a screen of this size.
    float scaleFor(int screenWidth, int screenHeight) const;

    void onEnable() override;
    void onDisable() override;

  private:
    friend class UiSystem;
    UiSystem* system_ = nullptr;
    uint64_t order_ = 0;  // when it became active, for canvases of equal sorting order
};

}  // namespace nitro
