#pragma once
// The tweening package: animates an object's position, rotation, scale and colour, and plain
// values, over a time with an easing curve, then calls back by method name.
//
//   Tween::moveTo(obj, Vec3{0, 0, 0}, {.time = 1, .ease = EaseType::EaseInOutBack,
//                                      .isLocal = true, .onComplete = "tweenComplete"});
//   Tween::valueTo(gameObject(), 0.0f, 10.0f, {.time = 1, .onUpdate = "changeCoinText"});
//   Tween::moveTo(obj, TweenAxes{.y = 7}, {.time = 0.2f});
//
// Every request takes its target values as arguments and TweenOptions (TweenOptions.h): time,
// delay, easing, local space, and the start, update and completion callbacks by method name.
//
// Timing. Tweens advance in the frame's tween step (after timed calls and routines) on scaled
// time, so time scale 0 holds them, delays included. A tween requested during a frame takes
// its first step in the next frame. Start values are read when the delay is over. The last
// step lands exactly on the target values. A negative time or delay counts as 0.
//
// Lifetime. A tween stops without any callback as soon as its object is destroyed (or its
// destruction is requested). While its object is inactive in the hierarchy it is held, and
// it resumes where it was when the object becomes active again. A new tween of the same kind
// on the same object replaces the running (or still delayed) one of that kind, which ends at
// once where it is, without a callback.
// The kinds: move (moveTo, moveBy, moveAdd), rotate, scale, shake, punch position, punch
// rotation, punch scale, colour, alpha, and value tweens (one per onUpdate method name).
//
// Shakes and punches are offsets added on top of whatever else moves the object: each step
// takes back the previous step's offset and applies the new one, and the last step takes it
// back entirely, so the object ends where other motion has put it.

#include "tween/TweenOptions.h"

namespace nitro {

enum class TweenKind {
    Move,
    Rotate,
    Scale,
    Shake,
    PunchPosition,
    PunchRotation,
    PunchScale,
    Color,
    Alpha,
    Value,
};

class Tween {
  public:
    using Options = TweenOptions;

    // ---- position (isLocal: in the parent's space instead of world space) ----
    static void moveTo(TweenTarget target, Vec3 position, const Options& options = {});
    static void moveTo(TweenTarget target, TweenAxes position, const Options& options = {});
    // By `amount` along the object's own axes, as they are when the move starts.
    static void moveBy(TweenTarget target, Vec3 amount, const Options& options = {});
    // By `amount` along the world axes (the parent's with isLocal).
    static void moveAdd(TweenTarget target, Vec3 amount, const Options& options = {});

    // ---- rotation and scale ----
    // To Euler angles in degrees, the shorter way round; world rotation unless isLocal.
    static void rotateTo(TweenTarget target, Vec3 rotation, const Options& options = {});
    static void rotateTo(TweenTarget target, TweenAxes rotation, const Options& options = {});
    // Local scale.
    static void scaleTo(TweenTarget target, Vec3 scale, const Options& options = {});
    static void scaleTo(TweenTarget target, TweenAxes scale, const Options& options = {});

    // ---- offsets that return to the start ----
    // Random offsets of up to `amount` on each axis, dying away linearly over the time
    // (world axes, or the parent's with isLocal).
    static void shakePosition(TweenTarget target, Vec3 amount, const Options& options = {});
    // A damped swing of `amount`: units along the object's own axes.
    static void punchPosition(TweenTarget target, Vec3 amount, const Options& options = {});
    // A damped swing of `amount`: degrees about the object's own axes.
    static void punchRotation(TweenTarget target, Vec3 amount, const Options& options = {});
    // A damped swing of `amount` added to the local scale.
    static void punchScale(TweenTarget target, Vec3 amount, const Options& options = {});

    // ---- colour (components with a colour, see ColorAccess) ----
    // The object and its children unless includeChildren is false.
    static void colorTo(TweenTarget target, Color color, const Options& options = {});
    static void colorTo(TweenTarget target, TweenChannels color, const Options& options = {});
    // Alpha, keeping each colour's red, green and blue.
    static void fadeTo(TweenTarget target, float alpha, const Options& options = {});

    // ---- values ----
    // From `from` to `to`, calling onUpdate with the current value after every step. Without
    // onUpdate it only waits and calls back.
    static void valueTo(TweenTarget target, float from, float to, const Options& options = {});
    static void valueTo(TweenTarget target, Vec3 from, Vec3 to, const Options& options = {});
    static void valueTo(TweenTarget target, Color from, Color to, const Options& options = {});

    // ---- control ----
    // Ends the object's tweens (of one kind) where they are, without callbacks; offsets of
    // shakes and punches are taken back.
    static void stop(TweenTarget target);
    static void stop(TweenTarget target, TweenKind kind);
    static void stopAll();
    // Running or delayed tweens of the object.
    static int count(TweenTarget target);
};

}  // namespace nitro
