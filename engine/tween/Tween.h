#pragma once
// The tweening package: animates an object's position, rotation, scale and colour, and plain
// values, over a time with an easing curve, then calls back by method name.
//
//   Tween::moveTo(obj, TweenArgs{{"position", Vec3{0, 0, 0}}, {"time", 1.0f}, {"islocal", true},
//                                {"easetype", "easeInOutBack"}, {"oncomplete", "tweenComplete"}});
//   Tween::valueTo(gameObject(), TweenArgs{{"from", 0}, {"to", 10}, {"time", 1},
//                                          {"onupdate", "changeCoinText"}});
//
// Keys every operation reads:
//   "time"        seconds of scaled time from start to end (default 1; 0 jumps to the end)
//   "delay"       seconds of scaled time before it starts (default 0)
//   "easetype"    a curve name of Easing ("linear", "easeInOutBack"...; default easeOutExpo;
//                 shakes use linear, punches their own swing)
//   "onstart"     method called when the delay is over
//   "onupdate"    method called after every step; value tweens pass the current value
//   "oncomplete"  method called once, after the last step
//   "onstarttarget", "onupdatetarget", "oncompletetarget"  the object whose behaviours
//                 receive that callback (default: the tweened object)
// A callback is sent like GameObject::sendMessage to every behaviour of the receiving object
// that describes a method of that name; having no receiver is not an error.
//
// Timing. Tweens advance in the frame's tween step (after timed calls and routines) on scaled
// time, so time scale 0 holds them, delays included. A tween requested during a frame takes
// its first step in the next frame. Start values are read when the delay is over. The last
// step lands exactly on the target values.
//
// Lifetime. A tween stops without any callback as soon as its object is destroyed (or its
// destruction is requested). While its object is inactive in the hierarchy it is held, and
// it resumes where it was when the object becomes active again. A new tween of the same kind
// on the same object replaces the running (or still delayed) one of that kind, which ends at
// once where it is, without a callback.
// The kinds: move (moveTo, moveBy, moveAdd), rotate, scale, shake, punch position, punch
// rotation, punch scale, colour, alpha, and value tweens (one per "onupdate" method name).
//
// Shakes and punches are offsets added on top of whatever else moves the object: each step
// takes back the previous step's offset and applies the new one, and the last step takes it
// back entirely, so the object ends where other motion has put it.

#include <string_view>

#include "scene/GameObject.h"
#include "scene/Ref.h"
#include "tween/TweenArgs.h"

namespace nitro {

class Component;

// The object a tween acts on; a component stands for its object.
struct TweenTarget {
    GameObject* object = nullptr;
    TweenTarget(GameObject& g) : object(&g) {}
    TweenTarget(GameObject* g) : object(g) {}
    TweenTarget(const Ref<GameObject>& g) : object(g.get()) {}
    TweenTarget(Component& c);
    TweenTarget(Component* c);
};

class Tween {
  public:
    // ---- position ("islocal": in the parent's space instead of world space) ----
    // To "position" (or only the axes given as "x", "y", "z").
    static void moveTo(TweenTarget target, const TweenArgs& args);
    // By "amount" along the object's own axes, as they are when the move starts.
    static void moveBy(TweenTarget target, const TweenArgs& args);
    // By "amount" along the world axes (the parent's with "islocal").
    static void moveAdd(TweenTarget target, const TweenArgs& args);

    // ---- rotation and scale ----
    // To the Euler angles "rotation" in degrees (or "x", "y", "z"), the shorter way round;
    // world rotation unless "islocal".
    static void rotateTo(TweenTarget target, const TweenArgs& args);
    // Local scale to "scale" (or "x", "y", "z").
    static void scaleTo(TweenTarget target, const TweenArgs& args);

    // ---- offsets that return to the start ----
    // Random offsets of up to "amount" on each axis, dying away linearly over "time"
    // (world axes, or the parent's with "islocal").
    static void shakePosition(TweenTarget target, const TweenArgs& args);
    // A damped swing of "amount": units along the object's own axes.
    static void punchPosition(TweenTarget target, const TweenArgs& args);
    // A damped swing of "amount": degrees about the object's own axes.
    static void punchRotation(TweenTarget target, const TweenArgs& args);
    // A damped swing of "amount" added to the local scale.
    static void punchScale(TweenTarget target, const TweenArgs& args);

    // ---- colour (components with a colour, see ColorAccess) ----
    // To "color" (or the channels "r", "g", "b", "a"); the object and its children unless
    // "includechildren" is false.
    static void colorTo(TweenTarget target, const TweenArgs& args);
    // Alpha to "alpha" (or "amount"), keeping each colour's red, green and blue.
    static void fadeTo(TweenTarget target, const TweenArgs& args);

    // ---- values ----
    // From "from" to "to" (both float, both Vec3 or both Color), calling "onupdate" with the
    // current value after every step. Without "onupdate" it only waits and calls back.
    static void valueTo(TweenTarget target, const TweenArgs& args);

    // ---- control ----
    // Ends the object's tweens (of one kind: "move", "rotate", "scale", "shake",
    // "punchposition", "punchrotation", "punchscale", "color", "alpha", "value") where they
    // are, without callbacks; offsets of shakes and punches are taken back.
    static void stop(TweenTarget target);
    static void stop(TweenTarget target, std::string_view kind);
    static void stopAll();
    // Running or delayed tweens of the object.
    static int count(TweenTarget target);
};

}  // namespace nitro
