#pragma once
// Desktop input for the window: keyboard, mouse as the primary pointer (and touch 0), and a
// tilt reading for the accelerometer. The window hands events over as they arrive; the input
// system collects them at the start of the next frame.
//
// Tilt (accelerometer x, -1 left .. +1 right): a device sensor if SDL reports one; otherwise
// A / D held (or a gamepad's left stick) lean it towards -1 / +1 over about a quarter of a
// second, like a phone being tilted, and it eases back to 0 on release. The arrow keys never
// tilt: the game uses them for nitrous and brake. Escape is the phone's back key.

#include <chrono>
#include <vector>

#include "core/Math.h"
#include "input/Input.h"

namespace nitro {

class DesktopInput final : public InputBackend {
  public:
    static constexpr float kTiltRiseSeconds = 0.25f;  // from 0 to full tilt
    static constexpr float kTiltFallSeconds = 0.2f;   // from full tilt back to 0

    void keyDown(Key k);
    void keyUp(Key k);
    void pointerDown(Vec2 screen);
    void pointerMove(Vec2 screen);
    void pointerUp(Vec2 screen);
    // Releases every held key and the pointer (the window lost focus).
    void releaseAll();
    // Gamepad left stick x (-1..1), after its dead zone.
    void setStick(float x) { stick_ = x; }
    // A device sensor's tilt; it wins over keys and stick while present.
    void setSensorTilt(float x) {
        sensor_ = x;
        hasSensor_ = true;
    }
    void clearSensor() { hasSensor_ = false; }

    // The tilt after `dt` seconds of easing towards the keys' (or stick's) target.
    float advanceTilt(float dt);
    float tilt() const { return tilt_; }

    void poll(InputFeed& feed) override;

  private:
    struct Event {
        enum class Type { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp } type;
        Key key = Key::None;
        Vec2 position;
    };
    std::vector<Event> events_;
    std::vector<Key> held_;
    bool pointerHeld_ = false;
    Vec2 pointer_;
    float stick_ = 0, sensor_ = 0, tilt_ = 0, reported_ = 0;
    bool hasSensor_ = false, reportedOnce_ = false;
    std::chrono::steady_clock::time_point lastPoll_{};
};

}  // namespace nitro
