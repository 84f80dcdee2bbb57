#pragma once
// Input for the window: keyboard, mouse or the first finger as the primary pointer (and touch
// 0), further fingers as further touches, and a tilt reading for the accelerometer. The
// window hands events over as they arrive; the input system collects them at the start of
// the next frame.
//
// Tilt (accelerometer x, -1 left .. +1 right): a device's motion sensor if there is one (a
// phone's, or a browser's device motion), measured from the posture of the last calibration
// (TiltCalibration.h); otherwise A / D held (or a gamepad's left stick) lean it towards
// -1 / +1 over about a quarter of a second, like a phone being tilted, and it eases back to 0
// on release. The arrow keys never tilt: the game uses them for nitrous and brake. Escape is
// the phone's back key.

#include <chrono>
#include <vector>

#include "core/Math.h"
#include "input/FeedRecorder.h"
#include "input/Input.h"
#include "input/TiltCalibration.h"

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
    // A finger other than the primary pointer's (`finger`: the platform's id for it).
    void fingerDown(int finger, Vec2 screen);
    void fingerMove(int finger, Vec2 screen);
    void fingerUp(int finger, Vec2 screen);
    // Releases every held key, the pointer and every finger (the window lost focus).
    void releaseAll();
    // Gamepad left stick x (-1..1), after its dead zone.
    void setStick(float x) { stick_ = x; }
    // A motion sensor's reading (m/s^2, device axes; see TiltCalibration.h). It wins over
    // keys and stick from the first reading on.
    void setSensorReading(Vec3 reading);
    // Takes the posture of the latest reading as level (the next reading's, if none came yet).
    void calibrateTilt() override;

    // The tilt after `dt` seconds of easing towards the keys' (or stick's) target.
    float advanceTilt(float dt);
    float tilt() const { return tilt_; }

    void poll(InputFeed& feed) override;

  private:
    struct HeldFinger {
        int id;
        Vec2 position;
    };
    FeedRecorder events_;  // since the last poll
    std::vector<Key> held_;
    std::vector<HeldFinger> fingers_;
    bool pointerHeld_ = false;
    Vec2 pointer_;
    float stick_ = 0, tilt_ = 0, reported_ = 0;
    Vec3 reading_;
    TiltCalibration calibration_;
    bool hasSensor_ = false, reportedOnce_ = false, calibrateOnReading_ = false;
    std::chrono::steady_clock::time_point lastPoll_{};
};

}  // namespace nitro
