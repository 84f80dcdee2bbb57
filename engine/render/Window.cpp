/*
 * Opens one SDL window with its OpenGL context and feeds SDL's event queue into a DesktopInput.
 * open builds everything in order (subsystems, window, context, GL functions, optional controller
 * and sensor) and hands out a Window only when the required parts work; the destructor takes them
 * down again. pumpEvents is the path for all input: it scales positions to drawable pixels, maps
 * them through the caller's toScreen, and keeps the state that tells the primary pointer from
 * further fingers. Closing and resizing are only noted as flags there, for the caller to pick up
 * afterwards.
 */
#include "render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "core/Log.h"
#include "core/Text.h"
#include "render/GlApi.h"

namespace nitro {

namespace {

void* sdlProc(const char* name) { return SDL_GL_GetProcAddress(name); }

// The three ranges are mapped by offset, so Key must list its letters, its digits and F1 to F12
// without gaps and in SDL's order: SDLK_c is SDLK_a + 2 and becomes Key::A + 2. Keys the game does
// not know give Key::None, which callers drop.
Key keyOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        default:
            return Key::None;
    }
}

// Gamepad buttons as the keys a keyboard player would press.
Key keyOfButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::UpArrow;  // nitrous
        case SDL_CONTROLLER_BUTTON_B:
            return Key::DownArrow;  // brake
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Return;
        default:
            return Key::None;
    }
}

// A fraction of the full deflection. Values outside the zone are passed on unscaled, so the stick
// steps from 0 straight to about 0.15 when it leaves the zone.
constexpr float kStickDeadZone = 0.15f;

#ifdef __EMSCRIPTEN__
// The browser's device motion, between frames: the latest reading with gravity, if any came.
struct BrowserMotion {
    Vec3 reading;
    bool fresh = false;
};
// Shared by the callback, which overwrites it with each usable reading, and pumpEvents, which
// takes it and clears `fresh`. Several readings between two pumps therefore leave just the last
// one.
BrowserMotion gBrowserMotion;

EM_BOOL onDeviceMotion(int, const EmscriptenDeviceMotionEvent* e, void*) {
    // Browsers without a sensor send empty readings (not numbers), or none. The event's
    // supportedFields is not filled in by every toolchain, so the values themselves tell.
    const double x = e->accelerationIncludingGravityX, y = e->accelerationIncludingGravityY,
                 z = e->accelerationIncludingGravityZ;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return EM_FALSE;
    Vec3 r{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    // A shorter vector is dropped and the previous reading stays in place.
    if (r.length() >= TiltCalibration::kMinimumReading) {
        gBrowserMotion.reading = r;
        gBrowserMotion.fresh = true;
    }
    // EM_FALSE tells Emscripten that the event was not consumed.
    return EM_FALSE;
}
#endif

}  // namespace

// Until the Window object exists its destructor cannot clean up, so each failure below undoes by
// hand what the steps before it created, in reverse order. The error text is built before that,
// while SDL_GetError still describes the failed call.
std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    // Gamepads and sensors are optional extras.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_InitSubSystem(SDL_INIT_SENSOR);

#ifdef __EMSCRIPTEN__
    // WebGL 2 is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    // SDL applies these attributes when the window and context are created, so they have to be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // the interface draws straight into it

    // At least 1 each, which also keeps the divisions by w and h below from dividing by zero.
    int w = std::max(o.width, 1), h = std::max(o.height, 1);
    SDL_Rect usable;
    if (!o.fullscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 &&
        usable.h > 0) {
        // One factor for both sides keeps the shape, and the 1.0 keeps a small window from being
        // enlarged. For 640 x 1136 on a usable area of 1366 x 728 the height decides: 728 * 0.9 /
        // 1136 is about 0.577, giving 369 x 655.
        float fit = std::min({1.0f, usable.w * 0.9f / w, usable.h * 0.9f / h});
        w = std::max(1, static_cast<int>(w * fit));
        h = std::max(1, static_cast<int>(h * fit));
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* sw = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!sw) {
        if (error) *error = std::string("no window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER |
                          SDL_INIT_SENSOR);
        return nullptr;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(sw);
    if (!ctx) {
        if (error) *error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
        SDL_DestroyWindow(sw);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER |
                          SDL_INIT_SENSOR);
        return nullptr;
    }
    const char* missing = nullptr;
    // Needs the context made current by SDL_GL_CreateContext, because the function addresses are
    // looked up through it.
    if (!gl::load(sdlProc, &missing)) {
        if (error) *error = std::string("OpenGL lacks ") + missing;
        SDL_GL_DeleteContext(ctx);
        SDL_DestroyWindow(sw);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER |
                          SDL_INIT_SENSOR);
        return nullptr;
    }
    std::unique_ptr<Window> win(new Window());
    // From here on the Window owns both handles and its destructor releases them.
    win->window_ = sw;
    win->context_ = ctx;
    win->setVsync(o.vsync);
    // Joystick indices also cover devices SDL has no controller mapping for, so the loop looks for
    // the first one it can use as a controller.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) {
            win->openController(i);
            break;
        }
    // SDL sends updates only for opened sensors, so the first accelerometer is opened here and
    // stays open for the window's life.
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            win->sensor_ = SDL_SensorOpen(i);
            break;
        }
#ifdef __EMSCRIPTEN__
    emscripten_set_devicemotion_callback(nullptr, EM_FALSE, onDeviceMotion);
#endif
    return win;
}

// Takes things down in dependency order: the devices first, then the context, then the window it
// was made for, and the SDL subsystems they all rely on last.
Window::~Window() {
#ifdef __EMSCRIPTEN__
    emscripten_set_devicemotion_callback(nullptr, EM_FALSE, nullptr);
#endif
    if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
    if (sensor_) SDL_SensorClose(static_cast<SDL_Sensor*>(sensor_));
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

// `index` is SDL's device index, not an instance id. The first controller opened stays in use and
// later ones are ignored; that also covers the "added" events SDL sends for controllers already
// plugged in at the start. If opening fails, controller_ stays null and the next added device is
// tried.
void Window::openController(int index) {
    if (!controller_) controller_ = SDL_GameControllerOpen(index);
}

bool Window::pumpEvents(DesktopInput& input, const std::function<Vec2(float, float)>& toScreen) {
    // The sizes are read once per call and used for every event in it. In a window 640 points wide
    // with 1280 pixels, sx is 2 and a click at x = 100 reaches toScreen as 200.
    auto* sw = static_cast<SDL_Window*>(window_);
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(sw, &ww, &wh);
    SDL_GL_GetDrawableSize(sw, &dw, &dh);
    // Mouse positions come in window points; the drawable may have more pixels (high DPI).
    float sx = static_cast<float>(dw) / std::max(ww, 1),
          sy = static_cast<float>(dh) / std::max(wh, 1);
    auto at = [&](int x, int y) { return toScreen(x * sx, y * sy); };
    // Fingers come in parts of the window (0..1).
    auto atFinger = [&](const SDL_TouchFingerEvent& f) {
        return toScreen(f.x * static_cast<float>(dw), f.y * static_cast<float>(dh));
    };
#ifdef __EMSCRIPTEN__
    // Handed over at most once per reading; without a new one the input keeps what it had.
    if (gBrowserMotion.fresh) {
        gBrowserMotion.fresh = false;
        input.setSensorReading(gBrowserMotion.reading);
    }
#endif
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // Nothing resets this flag, so every later call returns false too.
                closed_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                    closed_ = true;
                else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    resized_ = true;
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Releases that happen while another window has the focus may never arrive
                    // here, so keys and touches are let go now. The pointer state is cleared with
                    // them, or the next finger down would not become the primary pointer.
                    input.releaseAll();
                    pointerDown_ = false;
                    pointerFinger_.reset();
                    fingerIds_.clear();
                }
                break;
            case SDL_KEYDOWN:
                // Holding a key makes SDL repeat the event; only the first press counts.
                if (!e.key.repeat)
                    if (Key k = keyOf(e.key.keysym.sym); k != Key::None) input.keyDown(k);
                break;
            case SDL_KEYUP:
                if (Key k = keyOf(e.key.keysym.sym); k != Key::None) input.keyUp(k);
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Fingers arrive as finger events; SDL's mouse copies of them are skipped.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                if (e.button.button == SDL_BUTTON_LEFT) {
                    pointerDown_ = true;
                    input.pointerDown(at(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                // A release without a known press is dropped, such as one that comes after losing
                // the focus has already released everything.
                if (e.button.button == SDL_BUTTON_LEFT && pointerDown_) {
                    pointerDown_ = false;
                    input.pointerUp(at(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // Sent whether or not a button is held.
                input.pointerMove(at(e.motion.x, e.motion.y));
                break;
            case SDL_FINGERDOWN: {
                // The first finger down while nothing presses is the primary pointer.
                auto id = static_cast<int64_t>(e.tfinger.fingerId);
                if (!pointerDown_ && !pointerFinger_) {
                    pointerFinger_ = id;
                    pointerDown_ = true;
                    input.pointerDown(atFinger(e.tfinger));
                } else {
                    // A finger that lands while the mouse button or another finger presses is a
                    // further touch, and it stays one even if the primary pointer lifts first.
                    input.fingerDown(fingerNumber(id), atFinger(e.tfinger));
                }
                break;
            }
            case SDL_FINGERMOTION: {
                auto id = static_cast<int64_t>(e.tfinger.fingerId);
                // An empty pointerFinger_ equals no id, so without a primary finger each motion
                // goes to the further touches.
                if (pointerFinger_ == id)
                    input.pointerMove(atFinger(e.tfinger));
                else
                    input.fingerMove(fingerNumber(id), atFinger(e.tfinger));
                break;
            }
            case SDL_FINGERUP: {
                auto id = static_cast<int64_t>(e.tfinger.fingerId);
                if (pointerFinger_ == id) {
                    pointerFinger_.reset();
                    pointerDown_ = false;
                    input.pointerUp(atFinger(e.tfinger));
                } else {
                    input.fingerUp(fingerNumber(id), atFinger(e.tfinger));
                    // Erased only after fingerUp has used the number. If SDL reuses the id for a
                    // later touch, that touch gets a new number.
                    std::erase_if(fingerIds_, [id](const auto& f) { return f.first == id; });
                }
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                openController(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // The removal event carries the instance id, while the added event above carries a
                // device index; hence the lookup through the joystick. Removing a controller that
                // is not the open one changes nothing.
                if (controller_ &&
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                        static_cast<SDL_GameController*>(controller_))) == e.cdevice.which) {
                    SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
                    controller_ = nullptr;
                    // No more axis events will come from it, so the last deflection would
                    // otherwise stay in force.
                    input.setStick(0);
                }
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                    // SDL's range is -32768 to 32767, so full left gives slightly less than -1 and
                    // the clamp below corrects it. A value of 4000 is about 0.12 and counts as
                    // centred; 6000 is about 0.18 and passes.
                    float x = e.caxis.value / 32767.0f;
                    input.setStick(std::fabs(x) < kStickDeadZone ? 0.0f
                                                                 : std::clamp(x, -1.0f, 1.0f));
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
                if (Key k = keyOfButton(e.cbutton.button); k != Key::None) input.keyDown(k);
                break;
            case SDL_CONTROLLERBUTTONUP:
                if (Key k = keyOfButton(e.cbutton.button); k != Key::None) input.keyUp(k);
                break;
            case SDL_SENSORUPDATE:
                // m/s^2 along the device's axes; the input turns it into the tilt.
                if (sensor_)
                    input.setSensorReading({e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]});
                break;
            default:
                break;
        }
    }
    return !closed_;
}

// Looks the id up among the fingers already known and gives an unknown one the next number,
// starting at 0. The mask keeps the result within 30 bits and thus never negative. An unknown id
// is added even when the event is a motion or a lift.
int Window::fingerNumber(int64_t sdlId) {
    for (const auto& [id, number] : fingerIds_)
        if (id == sdlId) return number;
    // A number of our own: SDL's ids may not fit an int.
    int number = nextFinger_++ & 0x3fffffff;
    fingerIds_.emplace_back(sdlId, number);
    return number;
}

bool Window::takeResized() {
    // Reading clears the flag, so several size events between two calls count as one. SDL reports
    // size changes made by the program as well, so a call to resize can also show up here after
    // the next pumpEvents.
    bool r = resized_;
    resized_ = false;
    return r;
}

bool Window::minimized() const {
    return (SDL_GetWindowFlags(static_cast<SDL_Window*>(window_)) & SDL_WINDOW_MINIMIZED) != 0;
}

void Window::makeCurrent() {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
    // On some platforms the function addresses depend on the current context, so they are fetched
    // again once this one is current.
    gl::load(sdlProc);
}

void Window::swap() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

void Window::drawableSize(int& w, int& h) const {
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
}

void Window::windowSize(int& w, int& h) const {
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
}

void Window::resize(int w, int h, bool fullscreen) {
    auto* sw = static_cast<SDL_Window*>(window_);
    // Leaving fullscreen comes first, since the scale measured below should be that of the window.
    // In fullscreen the desktop's size applies and w and h are not used.
    SDL_SetWindowFullscreen(sw, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullscreen) {
        // Drawable pixels may be more than window points on high-DPI desktops.
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(sw, &ww, &wh);
        SDL_GL_GetDrawableSize(sw, &dw, &dh);
        // Pixels per window point, taken from the width and used for both axes. With a scale of 2,
        // a wish of 1280 x 2272 pixels becomes 640 x 1136 points.
        float s = static_cast<float>(dw) / std::max(ww, 1);
        SDL_SetWindowSize(sw, std::max(1, static_cast<int>(w / s)),
                          std::max(1, static_cast<int>(h / s)));
    }
}

void Window::setTitle(const std::string& title) {
    SDL_SetWindowTitle(static_cast<SDL_Window*>(window_), title.c_str());
}

// Acts on the current OpenGL context. vsync_ keeps what was asked for, whether or not the driver
// grants it.
void Window::setVsync(bool on) {
    vsync_ = on;
#ifndef __EMSCRIPTEN__  // a browser paces the frames itself, one per animation frame
    // Adaptive sync first where offered; plain sync otherwise.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    // Also reached with `on` set when the driver refuses -1, the value for adaptive sync.
    SDL_GL_SetSwapInterval(on ? 1 : 0);
#endif
}

int Window::refreshRate() const {
    SDL_DisplayMode mode;
    // Negative if SDL cannot tell the display; the first display is then used. A refresh_rate of 0
    // means unspecified and falls through to 60.
    int index = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(window_));
    if (SDL_GetCurrentDisplayMode(std::max(index, 0), &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

void Window::setScreenSaverEnabled(bool enabled) {
    if (enabled)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

}  // namespace nitro
