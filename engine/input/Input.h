#pragma once
// Input as behaviours read it, refreshed once at the start of every frame.
//
// The primary pointer is the mouse's left button on the desktop and the first finger on a
// phone; it also shows as the touch with finger id 0. Further fingers held at the same time
// are further touches (finger ids 1, 2, ... while they are down) and nothing else: they move
// no pointer and press no interface element. Screen positions are pixels with the origin at
// the bottom left. "Down" and "up" are true only in the frame in which they happened; a
// touch that began and ended within one frame shows as Began in that frame and as Ended in
// the next, so that no press is lost.

#include <memory>
#include <string_view>
#include <vector>

#include "core/Math.h"
#include "input/InterfaceEvent.h"
#include "input/Key.h"
#include "scene/EngineSystem.h"

namespace nitro {

class FeedRecorder;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// What a backend reports, in the order it happened.
class InputFeed {
  public:
    virtual ~InputFeed() = default;
    virtual void keyDown(Key key) = 0;
    virtual void keyUp(Key key) = 0;
    virtual void pointerDown(Vec2 position) = 0;
    virtual void pointerMove(Vec2 position) = 0;
    virtual void pointerUp(Vec2 position) = 0;
    // A finger other than the primary pointer's; `finger` is the backend's id for it, unique
    // while it is down. A feed with no use for further fingers ignores them.
    virtual void fingerDown(int finger, Vec2 position) {}
    virtual void fingerMove(int finger, Vec2 position) {}
    virtual void fingerUp(int finger, Vec2 position) {}
    // The device's acceleration: x is the tilt, about -1 (left) to +1 (right).
    virtual void acceleration(Vec3 value) = 0;
};

// A source of input: the desktop window, an automation script.
class InputBackend {
  public:
    virtual ~InputBackend() = default;
    virtual void poll(InputFeed& feed) = 0;
    // Takes the posture the device is held in now as level (see Input::calibrateTilt).
    virtual void calibrateTilt() {}
};

// What an interceptor keeps from the game this frame: the pointer (its state, touches and
// pointer events) and the keys (their state and key events).
struct InputCapture {
    bool pointer = false;
    bool keys = false;
};

// Sees each frame's events before the game does and may keep them from it: the screen
// interface takes the presses that land on it, and everything while a modal dialog is open.
class InputInterceptor {
  public:
    virtual ~InputInterceptor() = default;
    virtual InputCapture intercept(const std::vector<InterfaceEvent>& events) = 0;
};

class InputSystem final : public EngineSystem, private InputFeed {
  public:
    // Pixels a held pointer must travel before its gesture counts as a drag.
    static constexpr float kDragThreshold = 8.0f;

    InputSystem();
    ~InputSystem() override;

    void addBackend(std::shared_ptr<InputBackend> backend);
    void removeBackend(const InputBackend* backend);
    // One interceptor at a time (null: none); it must outlive its registration.
    void setInterceptor(InputInterceptor* interceptor) { interceptor_ = interceptor; }
    InputInterceptor* interceptor() const { return interceptor_; }

    void pollInput() override;
    // Asks every backend to take the device's present posture as level.
    void calibrateTilt();

    // ---- state of this frame, as the game sees it (without what the interceptor took) ----
    bool held(Key k) const;
    bool pressed(Key k) const;   // went down this frame
    bool released(Key k) const;  // went up this frame
    bool pointerHeld() const { return pointerHeld_ && !capture_.pointer; }
    bool pointerDownThisFrame() const { return pointerDown_ && !capture_.pointer; }
    bool pointerUpThisFrame() const { return pointerUp_ && !capture_.pointer; }
    Vec2 pointerPosition() const { return pointerPosition_; }
    Vec2 pointerDelta() const { return capture_.pointer ? Vec2{} : pointerDelta_; }
    const std::vector<Touch>& touches() const;
    Vec3 acceleration() const { return acceleration_; }
    const std::vector<InterfaceEvent>& events() const { return events_; }
    // What the interceptor took this frame.
    InputCapture capture() const { return capture_; }

    // Direct feed, for tests and for code that synthesises input: what it is told between
    // frames applies in the next frame's poll, as if a backend had reported it then.
    InputFeed& feed();

  private:
    void keyDown(Key key) override;
    void keyUp(Key key) override;
    void pointerDown(Vec2 position) override;
    void pointerMove(Vec2 position) override;
    void pointerUp(Vec2 position) override;
    void fingerDown(int finger, Vec2 position) override;
    void fingerMove(int finger, Vec2 position) override;
    void fingerUp(int finger, Vec2 position) override;
    void acceleration(Vec3 value) override;

    // Feed calls made between frames, replayed in the next poll.
    std::unique_ptr<FeedRecorder> queued_;
    std::vector<std::shared_ptr<InputBackend>> backends_;
    InputInterceptor* interceptor_ = nullptr;
    InputCapture capture_;
    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    bool held_[kKeys] = {}, down_[kKeys] = {}, up_[kKeys] = {};
    bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
    bool dragging_ = false;  // the held pointer has moved past the drag threshold
    Vec2 downAt_;
    Vec2 pointerPosition_, pointerDelta_, frameStartPointer_;
    Vec3 acceleration_;
    // Every finger down (or lifted this frame); the primary pointer's has backend id -1.
    struct Finger {
        Touch touch;
        int backendId = -1;
        Vec2 frameStart;
        bool endsNextFrame = false;  // lifted in the frame it went down
        Vec2 endAt;
    };
    Finger* findFinger(int backendId);
    void endFinger(Finger& f, Vec2 at);
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;  // the fingers as the game sees them, rebuilt every poll
    std::vector<InterfaceEvent> events_;
};

// Static access to the running engine's input.
class Input {
  public:
    static bool getKey(Key k);
    static bool getKeyDown(Key k);
    static bool getKeyUp(Key k);
    // Button 0 is the primary pointer.
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    static Vec3 mousePosition();  // z is 0
    static int touchCount();
    static Touch getTouch(int index);
    static Vec3 acceleration();
    // Takes the posture the device is held in now as level, so that tilting is measured from
    // it: a player lying down or leaning back steers as one sitting up. Until the first call
    // level is the device held upright or flat. A run calls it when it starts.
    static void calibrateTilt();
    // Virtual buttons: "Fire1" is the primary pointer.
    static bool getButton(std::string_view name);
    static bool getButtonDown(std::string_view name);
    static bool getButtonUp(std::string_view name);
    // Axes: "Mouse X" / "Mouse Y" are the pointer's movement this frame (0.1 per pixel);
    // "Horizontal" / "Vertical" come from the arrow keys (-1, 0 or 1).
    static float getAxis(std::string_view name);
    static const std::vector<InterfaceEvent>& events();
    // The running engine's input system, or null if it has none.
    static InputSystem* system();
};

}  // namespace nitro
