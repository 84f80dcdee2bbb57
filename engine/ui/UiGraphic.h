#pragma once
// An interface element that draws: an image, a text, a progress bar. It draws in its object's
// box (UiRect; an object without one takes its parent's), after its parent and the parent's
// earlier children, so later siblings and children paint over. A graphic that is a raycast
// target takes the presses that land on its box (UiSystem::hitTest).

#include "scene/Component.h"
#include "ui/UiRect.h"

namespace nitro {

class UiPainter;

class UiGraphic : public Component {
  public:
    // `box` in pixels, `scale` pixels per canvas unit.
    virtual void paint(UiPainter& painter, const UiBox& box, float scale) = 0;
    virtual bool raycastTarget() const { return false; }
};

}  // namespace nitro
