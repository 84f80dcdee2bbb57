#pragma once
// The words of a tween request (Tween.h): what it acts on, its options and its callbacks.
//
//   Tween::moveTo(obj, Vec3{0, 0, 0}, {.time = 1, .ease = EaseType::EaseInOutBack,
//                                      .isLocal = true, .onComplete = "tweenComplete"});
//
// Options are named fields in declaration order; a misspelt one does not compile, and one left
// out keeps its default.

#include <optional>
#include <string>

#include "scene/GameObject.h"
#include "scene/Ref.h"
#include "tween/Easing.h"

namespace nitro {

class Component;

// The object a tween acts on, or receives a callback; a component stands for its object.
struct TweenTarget {
    GameObject* object = nullptr;
    TweenTarget(GameObject& g) : object(&g) {}
    TweenTarget(GameObject* g) : object(g) {}
    TweenTarget(const Ref<GameObject>& g) : object(g.get()) {}
    TweenTarget(Component& c);
    TweenTarget(Component* c);
};

// A callback by method name, sent like GameObject::sendMessage to every behaviour of the
// receiver that describes a method of that name (having none is not an error). The receiver
// is the tweened object unless one is given; a given receiver that dies first gets nothing.
//   .onComplete = "done"                     the tweened object's behaviours
//   .onComplete = {"done", otherObject}      another object's
struct TweenCall {
    std::string method;  // empty: no call
    Ref<GameObject> receiver;
    bool hasReceiver = false;

    TweenCall() = default;
    TweenCall(const char* m) : method(m) {}
    TweenCall(std::string m) : method(std::move(m)) {}
    TweenCall(std::string m, TweenTarget to)
        : method(std::move(m)), receiver(to.object), hasReceiver(true) {}
};

struct TweenOptions {
    float time = 1;   // seconds of scaled time from start to end (0 jumps to the end)
    float delay = 0;  // seconds of scaled time before it starts
    // The curve; none: easeOutExpo (shakes linear, punches their own swing).
    std::optional<EaseType> ease;
    bool isLocal = false;         // positions and rotations in the parent's space
    bool includeChildren = true;  // colour tweens: the object's children too
    TweenCall onStart;            // when the delay is over
    TweenCall onUpdate;           // after every step; value tweens pass the current value
    TweenCall onComplete;         // once, after the last step
};

// Single axes of a position, rotation or scale; the others keep their value.
struct TweenAxes {
    std::optional<float> x, y, z;
};

// Single channels of a colour; the others keep their value.
struct TweenChannels {
    std::optional<float> r, g, b, a;
};

}  // namespace nitro
