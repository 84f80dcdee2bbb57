/*
 * Runs one animation state at a time and writes its pose to the object's transform and renderers.
 * step() drives it: it takes at most one triggered transition, advances the clock, hands a
 * finished state over to its successor and then poses the object. All of this rests on current_
 * (an index into states, -1 before the first) and time_ (seconds in that state). enter() only
 * resets these two, so apply() must follow before the new state shows.
 */
#include "render/Animator.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "render/RenderSystem.h"
#include "render/Renderer.h"
#include "scene/GameObject.h"

namespace nitro {

void AnimatorState::describe(Describe<AnimatorState>& d) {
    d.field("name", &AnimatorState::name)
        .field("duration", &AnimatorState::duration)
        .field("loop", &AnimatorState::loop)
        .field("pingPong", &AnimatorState::pingPong)
        .field("next", &AnimatorState::next)
        .field("position", &AnimatorState::position)
        .field("rotation", &AnimatorState::rotation)
        .field("scale", &AnimatorState::scale)
        .field("color", &AnimatorState::color);
}

void AnimatorTransition::describe(Describe<AnimatorTransition>& d) {
    d.field("from", &AnimatorTransition::from)
        .field("trigger", &AnimatorTransition::trigger)
        .field("to", &AnimatorTransition::to);
}

void Animator::describe(Describe<Animator>& d) {
    d.field("states", &Animator::states)
        .field("transitions", &Animator::transitions)
        .field("defaultState", &Animator::defaultState)
        .field("speed", &Animator::speed)
        .method("Play", &Animator::play)
        .method("SetTrigger", &Animator::setTrigger)
        .method("ResetTrigger", &Animator::resetTrigger);
}

Animator::~Animator() {
    if (system_) system_->removeAnimator(*this);
}

void Animator::onEnable() {
    if (RenderSystem* rs = RenderSystem::find()) rs->addAnimator(*this);
    // Only an animator without a state starts one here; a re-enabled one resumes where it stopped,
    // and a state chosen by an earlier play() is kept. An unknown defaultState falls back to the
    // first state.
    if (current_ < 0 && !states.empty()) {
        int s = defaultState.empty() ? 0 : find(defaultState);
        enter(s >= 0 ? s : 0);
        apply();
    }
}

void Animator::onDisable() {
    if (system_) system_->removeAnimator(*this);
}

int Animator::find(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::enter(int state) {
    current_ = state;
    time_ = 0;
}

void Animator::play(const std::string& state) {
    int s = find(state);
    if (s < 0) {
        Log::warning("Animator on \"" + name() + "\" has no state \"" + state + "\"");
        return;
    }
    enter(s);
    apply();
}

void Animator::setTrigger(const std::string& trigger) {
    // Each trigger is held at most once, so setting it twice before a step fires a single
    // transition.
    if (std::find(triggers_.begin(), triggers_.end(), trigger) == triggers_.end())
        triggers_.push_back(trigger);
}

void Animator::resetTrigger(const std::string& trigger) { std::erase(triggers_, trigger); }

const std::string& Animator::currentState() const {
    // Static, so the returned reference stays valid when there is no current state.
    static const std::string none;
    return current_ >= 0 && current_ < static_cast<int>(states.size()) ? states[current_].name
                                                                       : none;
}

float Animator::normalizedTime() const {
    if (current_ < 0 || current_ >= static_cast<int>(states.size())) return 0;
    float d = states[current_].duration;
    return d > 0 ? time_ / d : 1.0f;
}

void Animator::step(float dt) {
    if (states.empty()) return;
    // The states list is public and may have shrunk since the last step, so the index is checked
    // before it is used below.
    if (current_ < 0 || current_ >= static_cast<int>(states.size())) enter(0);
    // The first usable transition in list order wins. One with an unknown target is skipped
    // without using up its trigger, and triggers that were not used wait for later steps.
    for (const AnimatorTransition& t : transitions) {
        if (!t.from.empty() && t.from != states[current_].name) continue;
        auto trig = std::find(triggers_.begin(), triggers_.end(), t.trigger);
        if (trig == triggers_.end()) continue;
        int to = find(t.to);
        if (to < 0) continue;
        triggers_.erase(trig);
        enter(to);
        break;
    }
    time_ += dt * speed;
    const AnimatorState& s = states[current_];
    if (!s.loop && time_ >= s.duration && !s.next.empty()) {
        int n = find(s.next);
        if (n >= 0) {
            // The overshoot carries over so that chained states keep time: at 0.6 s in a 0.5 s
            // state, the next one starts at 0.1 s. One step follows a single `next` link at most.
            float over = time_ - s.duration;
            // Needed because the next state may lack a track that this one has; without it, that
            // property would stay at the value of the previous step, short of its last key.
            apply();  // the finished state's last pose, then the next one from its start
            enter(n);
            time_ = over;
        }
    }
    apply();
}

namespace {
template <class T, class Lerp>
T along(const std::vector<T>& keys, float t, Lerp lerp) {
    if (keys.size() == 1) return keys[0];
    t = clamp01(t) * (keys.size() - 1);
    size_t i = std::min(static_cast<size_t>(t), keys.size() - 2);
    return lerp(keys[i], keys[i + 1], t - i);
}
}  // namespace

void Animator::apply() {
    if (current_ < 0 || current_ >= static_cast<int>(states.size())) return;
    const AnimatorState& s = states[current_];
    float t = s.duration > 0 ? time_ / s.duration : 1.0f;
    if (s.loop) {
        // A pingPong cycle lasts two durations: t = 1.25 plays as 0.75 on the way back, and t =
        // 2.25 as 0.25 on the way out again.
        if (s.pingPong) {
            float c = std::fmod(t, 2.0f);
            t = c > 1 ? 2 - c : c;
        } else if (t >= 1) {
            t = std::fmod(t, 1.0f);
        }
    }
    t = clamp01(t);
    Transform& tr = transform();
    auto v3 = [](Vec3 a, Vec3 b, float f) { return Vec3::lerpUnclamped(a, b, f); };
    if (!s.position.empty()) tr.setLocalPosition(along(s.position, t, v3));
    // Angles are blended as plain numbers, so keys from 0 to 350 turn the long way round.
    if (!s.rotation.empty()) tr.setLocalEulerAngles(along(s.rotation, t, v3));
    if (!s.scale.empty()) tr.setLocalScale(along(s.scale, t, v3));
    if (!s.color.empty()) {
        Color c = along(s.color, t, [](Color a, Color b, float f) { return Color::lerp(a, b, f); });
        for (Renderer* r : gameObject().getComponents<Renderer>()) r->setColor(c);
    }
}

}  // namespace nitro
