/*
 * Passes key, pointer and finger events to events_ and tracks what is still held, so that
 * releaseAll() can end it and the A and D keys can act as a tilt. poll() replays the events into
 * the feed and then reports the tilt, taken from the sensor once it has given a reading and
 * otherwise eased towards the keys or stick.
 */
#include "render/DesktopInput.h"

#include <algorithm>
#include <cmath>

namespace nitro {

void DesktopInput::keyDown(Key k) {
    // Repeated key-downs keep a single entry, though each is still passed on.
    if (std::find(held_.begin(), held_.end(), k) == held_.end()) held_.push_back(k);
    events_.keyDown(k);
}

void DesktopInput::keyUp(Key k) {
    std::erase(held_, k);
    events_.keyUp(k);
}

void DesktopInput::pointerDown(Vec2 p) {
    pointerHeld_ = true;
    pointer_ = p;
    events_.pointerDown(p);
}

void DesktopInput::pointerMove(Vec2 p) {
    pointer_ = p;
    events_.pointerMove(p);
}

void DesktopInput::pointerUp(Vec2 p) {
    pointerHeld_ = false;
    pointer_ = p;
    events_.pointerUp(p);
}

void DesktopInput::fingerDown(int finger, Vec2 p) {
    fingers_.push_back({finger, p});
    events_.fingerDown(finger, p);
}

void DesktopInput::fingerMove(int finger, Vec2 p) {
    for (auto& f : fingers_)
        if (f.id == finger) f.position = p;
    events_.fingerMove(finger, p);
}

void DesktopInput::fingerUp(int finger, Vec2 p) {
    std::erase_if(fingers_, [finger](const HeldFinger& f) { return f.id == finger; });
    events_.fingerUp(finger, p);
}

void DesktopInput::releaseAll() {
    // Loops over copies, because keyUp() and fingerUp() erase from the lists being walked.
    for (Key k : std::vector<Key>(held_)) keyUp(k);
    if (pointerHeld_) pointerUp(pointer_);
    for (HeldFinger f : std::vector<HeldFinger>(fingers_)) fingerUp(f.id, f.position);
    stick_ = 0;
}

void DesktopInput::setSensorReading(Vec3 reading) {
    reading_ = reading;
    hasSensor_ = true;
    if (calibrateOnReading_ && calibration_.calibrate(reading)) calibrateOnReading_ = false;
}

void DesktopInput::calibrateTilt() {
    // Without a usable reading the request stays pending, and setSensorReading() retries it with
    // each new one.
    calibrateOnReading_ = !hasSensor_ || !calibration_.calibrate(reading_);
}

float DesktopInput::advanceTilt(float dt) {
    if (hasSensor_) return tilt_ = calibration_.tilt(reading_);
    bool left = std::find(held_.begin(), held_.end(), Key::A) != held_.end();
    bool right = std::find(held_.begin(), held_.end(), Key::D) != held_.end();
    float target = static_cast<float>(right) - static_cast<float>(left);
    // The stick counts only when the keys give no direction, which includes A and D held together.
    if (target == 0 && stick_ != 0) target = std::clamp(stick_, -1.0f, 1.0f);
    // Leaning out is a little slower than springing back, as with a hand-held phone.
    bool outwards =
        std::fabs(target) > std::fabs(tilt_) && (target == 0 || (target > 0) == (tilt_ >= 0));
    // Reversing, as from 0.5 towards -1, uses the falling rate until the tilt has passed zero.
    float rate = outwards ? 1.0f / kTiltRiseSeconds : 1.0f / kTiltFallSeconds;
    tilt_ = moveTowards(tilt_, target, rate * std::max(dt, 0.0f));
    return tilt_;
}

void DesktopInput::poll(InputFeed& feed) {
    auto now = std::chrono::steady_clock::now();
    // The first poll has no earlier time to measure from and advances by 0. The cap of 0.1 s keeps
    // a long stall from making the tilt jump.
    float dt = lastPoll_.time_since_epoch().count() == 0
                   ? 0.0f
                   : std::min(std::chrono::duration<float>(now - lastPoll_).count(), 0.1f);
    lastPoll_ = now;
    events_.replay(feed);
    float x = advanceTilt(dt);
    // Only changes are reported, so a script's tilt is not overwritten by a resting keyboard.
    if (!reportedOnce_ || x != reported_) {
        // A first tilt of 0 is noted but not sent. Others go out as a vector of length 1: 0.6
        // gives (0.6, -0.8, 0).
        if (reportedOnce_ || x != 0)
            feed.acceleration({x, -std::sqrt(std::max(0.0f, 1 - x * x)), 0});
        reported_ = x;
        reportedOnce_ = true;
    }
}

}  // namespace nitro
