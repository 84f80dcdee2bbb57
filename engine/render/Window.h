#pragma once
// The desktop window (SDL2) with its OpenGL 3.3 core context; in a browser, the page's canvas
// with a WebGL 2 context. It turns SDL's events into DesktopInput events in screen
// coordinates (pixels of the game's screen, origin at the bottom left), however the screen is
// scaled inside the window: the mouse, or the first finger down, is the primary pointer,
// further fingers are further touches, a motion sensor (in a browser: the device motion) is
// the tilt.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Math.h"
#include "render/DesktopInput.h"

namespace nitro {

struct WindowOptions {
    int width = 640;  // wished size; shrunk (keeping its shape) to fit the desktop
    int height = 1136;
    std::string title;
    bool fullscreen = false;
    bool vsync = true;
    bool resizable = true;
};

class Window {
  public:
    // Null (with the reason in `error`) if no window can be opened (no display).
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event. `toScreen` maps drawable pixels (origin top left) to screen
    // points. Returns false once the window has been closed.
    bool pumpEvents(DesktopInput& input, const std::function<Vec2(float x, float y)>& toScreen);
    // True once after the user resized the window (the size is then drawableSize()).
    bool takeResized();
    bool minimized() const;

    void makeCurrent();
    void swap();
    void drawableSize(int& w, int& h) const;
    void windowSize(int& w, int& h) const;
    // Asks the window for this drawable size; the desktop may grant less.
    void resize(int w, int h, bool fullscreen);
    void setTitle(const std::string& title);
    void setVsync(bool on);
    bool vsync() const { return vsync_; }
    // The display's refresh rate in Hz (60 if unknown).
    int refreshRate() const;
    void setScreenSaverEnabled(bool enabled);

  private:
    Window() = default;
    void openController(int index);
    // Our number for one of SDL's fingers, stable while it is down.
    int fingerNumber(int64_t sdlId);
    void* window_ = nullptr;
    void* context_ = nullptr;
    void* controller_ = nullptr;
    void* sensor_ = nullptr;
    bool vsync_ = true;
    bool closed_ = false;
    bool resized_ = false;
    bool pointerDown_ = false;
    std::optional<int64_t> pointerFinger_;  // the finger that is the primary pointer
    std::vector<std::pair<int64_t, int>> fingerIds_;
    int nextFinger_ = 0;
};

}  // namespace nitro
