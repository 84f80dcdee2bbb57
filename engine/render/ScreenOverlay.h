#pragma once
// Something drawn flat over every camera's picture and the screen text labels: the screen
// interface. The render system asks each registered overlay, in the order they registered,
// for its draw items in screen pixels (origin at the bottom left), in frames that it draws.

#include "render/DrawList.h"

namespace nitro {

class ScreenOverlay {
  public:
    virtual ~ScreenOverlay() = default;
    // Adds this frame's items; they are drawn in the order of their sorting orders (equal
    // orders in the order added), without depth test.
    virtual void collectOverlay(DrawQueue& queue, int screenWidth, int screenHeight) = 0;
};

}  // namespace nitro
