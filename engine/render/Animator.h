#pragma once
// A small state machine of named animation states. Each state runs for `duration` seconds
// (scaled time) and may move, turn, scale or colour its object: a track lists values spread
// evenly over the state (one value holds it, two go from the first to the second). A looping
// state starts over (or swings back with pingPong); a finished state moves to `next` if set.
// Triggers switch states through transitions; a trigger stays set until a transition uses it.
//
// Data:
//   "states": [ { "name": "WindLeft", "duration": 0.5, "loop": true, "pingPong": false,
//                 "next": "", "position": [[x, y, z], ...] (local), "rotation": [[ex, ey, ez],
//                 ...] (local Euler degrees), "scale": [[x, y, z], ...], "color": [c, ...]
//                 (the tint of the object's renderers) } ],
//   "transitions": [ { "from": "Idle" (or "" for any state), "trigger": "Go", "to": "Run" } ],
//   "defaultState": "Idle" (the first state if empty), "speed": 1

#include <string>
#include <string_view>
#include <vector>

#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Describe.h"

namespace nitro {

class RenderSystem;

struct AnimatorState {
    std::string name;
    float duration = 1;
    bool loop = true;
    bool pingPong = false;
    std::string next;
    std::vector<Vec3> position;
    std::vector<Vec3> rotation;
    std::vector<Vec3> scale;
    std::vector<Color> color;
    static void describe(Describe<AnimatorState>& d);
};

struct AnimatorTransition {
    std::string from;
    std::string trigger;
    std::string to;
    static void describe(Describe<AnimatorTransition>& d);
};

class Animator : public Component {
  public:
    static void describe(Describe<Animator>& d);
    ~Animator() override;

    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;
    float speed = 1;

    // Switches to the state at once, from its start (also if it is the current state). An
    // unknown name is logged and changes nothing.
    void play(const std::string& state);
    void setTrigger(const std::string& trigger);
    void resetTrigger(const std::string& trigger);
    const std::string& currentState() const;
    bool isInState(std::string_view state) const { return currentState() == state; }
    // Time in the current state over its duration (grows past 1 while looping).
    float normalizedTime() const;

    void onEnable() override;
    void onDisable() override;

    // Advances by `dt` scaled seconds and applies the current state (the render system calls
    // this once per frame, after the tweens).
    void step(float dt);

  private:
    friend class RenderSystem;
    int find(std::string_view name) const;
    void enter(int state);
    void apply();

    int current_ = -1;
    float time_ = 0;
    std::vector<std::string> triggers_;
    RenderSystem* system_ = nullptr;
};

}  // namespace nitro
