#pragma once
// How the render system starts: a window or none, the screen's size, the window's title.

#include <string>

namespace nitro {

struct RenderOptions {
    bool headless = true;  // no window; draws off-screen only for captures (forced on when
                           // the engine is headless)
    int width = 640;       // the screen's size in pixels; a window starts at this shape,
    int height = 1136;     // shrunk to fit the desktop
    std::string title;     // the window's title (the start-up gives it the game's)
    bool vsync = true;     // pace a window to the display's refresh rate
    bool fullscreen = false;
    // With a window: draw the 3D view at a lower resolution while frames run late (never
    // below minResolutionScale of the screen's), the interface always at the screen's. Off by
    // default: on a two-thread software rasteriser the stretch pass and the switch of targets
    // cost about what the smaller view saves (windowed 640 x 1136 ran ~1 fps slower with it).
    bool dynamicResolution = false;
    float minResolutionScale = 0.625f;
};

}  // namespace nitro
