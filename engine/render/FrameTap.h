#pragma once
// Something that keeps copies of drawn frames (a clip recorder). Before each frame's render
// step the render system asks every tap whether it wants this frame; a frame some tap wants
// is drawn also headless. Once the cameras have drawn (before the screen labels and the
// interface, so a copy shows the game's view without its buttons), the picture is scaled into
// the image the tap handed out, and the tap is told.
//
// A tap registers with RenderSystem::addFrameTap and must be removed before it goes away.

namespace nitro {

struct Image;

class FrameTap {
  public:
    virtual ~FrameTap() = default;
    // The picture to fill with this frame, sized as wanted (any size; the cameras' view is
    // scaled to fill it), or null when this frame is not wanted. `now`: unscaled seconds
    // since start; the screen's size in pixels.
    virtual Image* wantFrame(double now, int screenWidth, int screenHeight) = 0;
    // The picture handed out by wantFrame holds this frame now.
    virtual void frameTaken() = 0;
};

}  // namespace nitro
