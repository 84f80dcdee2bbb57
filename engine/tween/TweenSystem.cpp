/*
 * Runs the tweens: a request becomes an entry in a list, and a step once per frame advances each
 * live entry by the scaled frame time. An entry waits out its delay, reads its start values once,
 * then writes an eased value to the object at each step until the last one sets the target.
 * Callbacks run inside that walk and may request or stop tweens, so entries are only marked dead
 * there and swept out when the walk is over. Swept entries are reset and kept for later requests.
 */
#include "tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "core/Math.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "scene/Time.h"
#include "scene/Transform.h"
#include "tween/ColorAccess.h"
#include "tween/Easing.h"

namespace nitro {

namespace {

// Progress this close to the end counts as the end, so that summed frame times of float
// precision still land on the last step.
constexpr double kEndSlack = 1e-6;

// Unclamped spherical interpolation, the shorter way round: t beyond 0..1 keeps turning
// along the same arc, so overshooting curves overshoot rotations too.
Quat slerpUnclamped(Quat a, Quat b, float t) {
    // q and -q are the same rotation, so a negative dot product means the other sign of b gives
    // the shorter arc.
    float d = Quat::dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Above this the quaternions are under about 1.8 degrees apart, and normalizing the tiny
    // difference below would magnify rounding errors; a straight blend is close enough.
    if (d > 0.9995f) {
        Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
               a.w + (b.w - a.w) * t};
        return q.normalized();
    }
    float theta0 = std::acos(std::min(d, 1.0f));
    float theta = theta0 * t;
    // c is the part of b at right angles to a. Turning from a towards c by theta0 arrives at b, so
    // theta0 * t gives any point on the arc, and points beyond it.
    Quat c{b.x - a.x * d, b.y - a.y * d, b.z - a.z * d, b.w - a.w * d};
    c = c.normalized();
    float cs = std::cos(theta), sn = std::sin(theta);
    return Quat{a.x * cs + c.x * sn, a.y * cs + c.y * sn, a.z * cs + c.z * sn, a.w * cs + c.w * sn}
        .normalized();
}

// Both ends must hold the same type, or std::get throws. A type that cannot be blended stays at a.
MethodArg lerpArg(const MethodArg& a, const MethodArg& b, float t) {
    if (auto* fa = std::get_if<float>(&a)) return lerpUnclamped(*fa, std::get<float>(b), t);
    if (auto* va = std::get_if<Vec3>(&a)) return Vec3::lerpUnclamped(*va, std::get<Vec3>(b), t);
    if (auto* ca = std::get_if<Color>(&a)) {
        const Color& cb = std::get<Color>(b);
        return Color{lerpUnclamped(ca->r, cb.r, t), lerpUnclamped(ca->g, cb.g, t),
                     lerpUnclamped(ca->b, cb.b, t), lerpUnclamped(ca->a, cb.a, t)};
    }
    return a;
}

}  // namespace

struct TweenSystem::Entry {
    uint64_t id = 0;
    TweenOp op = TweenOp::MoveTo;
    TweenKind kind = TweenKind::Move;
    Ref<GameObject> target;
    // The frame of the request; the entry is not stepped until a later one.
    uint64_t createdFrame = 0;
    float time = 1;
    float delay = 0;
    // Doubles, so that adding many small frame times loses little precision.
    double delayElapsed = 0;
    double elapsed = 0;
    bool started = false;
    // Ended, but perhaps still in the list until compact runs; every walk must skip it.
    bool dead = false;
    EaseType ease = kDefaultEase;
    bool local = false;
    bool includeChildren = true;
    TweenCall onStart, onUpdate, onComplete;

    // Requested values. `mask` says which of x, y, z (or r, g, b, a) the request sets.
    Vec3 goal;
    Color colorGoal;
    unsigned mask = 0;
    float alphaGoal = 1;
    MethodArg valueFrom, valueTo;

    // Values fixed when the delay is over.
    Vec3 from, to;
    Quat qFrom, qTo;
    // A component and the colour it had when the tween started. The handle lets a component die
    // during the tween without leaving a dangling pointer.
    struct ColorSlot {
        Ref<Component> component;
        Color from;
    };
    std::vector<ColorSlot> slots;

    // The offset currently applied by a shake or punch.
    Vec3 offset;
    // The rotation counterpart of offset, used by punch rotation alone.
    Quat rotOffset;
};

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

// Asks exists() first, so that a call made with no engine yields null.
TweenSystem* TweenSystem::current() {
    return Engine::exists() ? Engine::current().findSystem<TweenSystem>() : nullptr;
}

const char* TweenSystem::opName(TweenOp op) {
    switch (op) {
        case TweenOp::MoveTo:
            return "moveTo";
        case TweenOp::MoveBy:
            return "moveBy";
        case TweenOp::MoveAdd:
            return "moveAdd";
        case TweenOp::RotateTo:
            return "rotateTo";
        case TweenOp::ScaleTo:
            return "scaleTo";
        case TweenOp::ShakePosition:
            return "shakePosition";
        case TweenOp::PunchPosition:
            return "punchPosition";
        case TweenOp::PunchRotation:
            return "punchRotation";
        case TweenOp::PunchScale:
            return "punchScale";
        case TweenOp::ColorTo:
            return "colorTo";
        case TweenOp::FadeTo:
            return "fadeTo";
        case TweenOp::ValueTo:
            return "valueTo";
    }
    return "tween";
}

// Decides which tweens replace each other: the three moves share a kind, so a moveBy ends a
// running moveTo.
TweenKind TweenSystem::kindOf(TweenOp op) {
    switch (op) {
        case TweenOp::MoveTo:
        case TweenOp::MoveBy:
        case TweenOp::MoveAdd:
            return TweenKind::Move;
        case TweenOp::RotateTo:
            return TweenKind::Rotate;
        case TweenOp::ScaleTo:
            return TweenKind::Scale;
        case TweenOp::ShakePosition:
            return TweenKind::Shake;
        case TweenOp::PunchPosition:
            return TweenKind::PunchPosition;
        case TweenOp::PunchRotation:
            return TweenKind::PunchRotation;
        case TweenOp::PunchScale:
            return TweenKind::PunchScale;
        case TweenOp::ColorTo:
            return TweenKind::Color;
        case TweenOp::FadeTo:
            return TweenKind::Alpha;
        case TweenOp::ValueTo:
            return TweenKind::Value;
    }
    return TweenKind::Move;
}

void TweenSystem::request(TweenOp op, GameObject& target, const TweenGoal& goal,
                          const TweenOptions& options) {
    // Fields not assigned below, such as elapsed, started and the offsets, rely on compact having
    // reset a reused entry to its defaults.
    std::unique_ptr<Entry> e = spare_.take();
    e->id = ++nextId_;
    e->op = op;
    e->kind = kindOf(op);
    e->target = &target;
    e->createdFrame = Time::frameCount();
    e->time = std::max(0.0f, options.time);
    e->delay = std::max(0.0f, options.delay);
    e->local = options.isLocal;
    e->includeChildren = options.includeChildren;
    e->onStart = options.onStart;
    e->onUpdate = options.onUpdate;
    e->onComplete = options.onComplete;
    if (options.ease)
        e->ease = *options.ease;
    else if (e->kind == TweenKind::Shake)
        e->ease = EaseType::Linear;
    else if (e->kind == TweenKind::PunchPosition || e->kind == TweenKind::PunchRotation ||
             e->kind == TweenKind::PunchScale)
        e->ease = EaseType::Punch;
    else
        e->ease = kDefaultEase;
    e->goal = goal.vector;
    e->colorGoal = goal.color;
    e->mask = goal.mask;
    e->alphaGoal = goal.alpha;
    e->valueFrom = goal.from;
    e->valueTo = goal.to;

    // A new tween of a kind replaces the object's running one of that kind.
    for (auto& old : entries_) {
        if (old->dead || old->kind != e->kind || old->target.get() != &target) continue;
        // Value tweens may run side by side if their update methods differ. Only the method name
        // is compared, not the receiver.
        if (e->kind == TweenKind::Value && old->onUpdate.method != e->onUpdate.method) continue;
        // Must come before a new shake or punch starts, or the old offset would stay in the
        // object's transform for good.
        takeBackOffset(*old);
        // Only marked, since this may be called from a callback while afterRoutines is walking the
        // list.
        old->dead = true;
        dirty_ = true;
    }
    entries_.push_back(std::move(e));
}

// Runs once per entry, when its delay is over, so a delayed tween starts from wherever the object
// is by then. Shakes, punches and values need nothing captured: they begin with a zero offset or
// bring their own start value.
void TweenSystem::start(Entry& e, GameObject& g) {
    Transform& t = g.transform();
    e.started = true;
    switch (e.op) {
        case TweenOp::MoveTo:
        case TweenOp::MoveBy:
        case TweenOp::MoveAdd:
            e.from = e.local ? t.localPosition() : t.position();
            if (e.op == TweenOp::MoveTo) {
                // Axes outside the mask get equal start and end values. Each step still writes
                // them, so they are held at the start position.
                e.to = e.from;
                for (int i = 0; i < 3; ++i)
                    if (e.mask & (1u << i)) e.to[i] = e.goal[i];
            } else if (e.op == TweenOp::MoveBy) {
                // The goal is turned by the rotation of this moment; later turns of the object do
                // not bend the path.
                e.to = e.from + (e.local ? t.localRotation() : t.rotation()) * e.goal;
            } else {
                e.to = e.from + e.goal;
            }
            break;
        case TweenOp::RotateTo: {
            e.qFrom = e.local ? t.localRotation() : t.rotation();
            // Axes outside the mask keep the angles read back from the current rotation, so a
            // partial goal is combined with those before conversion to a quaternion.
            Vec3 euler = e.qFrom.eulerAngles();
            for (int i = 0; i < 3; ++i)
                if (e.mask & (1u << i)) euler[i] = e.goal[i];
            e.qTo = Quat::euler(euler);
            break;
        }
        case TweenOp::ScaleTo:
            e.from = t.localScale();
            e.to = e.from;
            for (int i = 0; i < 3; ++i)
                if (e.mask & (1u << i)) e.to[i] = e.goal[i];
            break;
        case TweenOp::ColorTo:
        case TweenOp::FadeTo: {
            auto collect = [&](const GameObject& o) {
                for (auto& c : o.components())
                    if (ColorAccess::hasColor(*c))
                        e.slots.push_back({Ref<Component>(c.get()), ColorAccess::get(*c)});
            };
            if (e.includeChildren)
                g.visit(true, [&](const GameObject& o) {
                    collect(o);
                    return true;
                });
            else
                collect(g);
            break;
        }
        default:
            break;
    }
}

// Takes the linear progress, not the eased one, because the end cannot be told from k: an
// overshooting curve passes 1 early and Punch ends at 0. The last step writes the goal itself, so
// no rounding is left over.
void TweenSystem::apply(Entry& e, GameObject& g, float linear) {
    Transform& t = g.transform();
    float k = Easing::evaluate(e.ease, linear);
    bool last = linear >= 1;
    switch (e.kind) {
        case TweenKind::Move: {
            Vec3 p = last ? e.to : Vec3::lerpUnclamped(e.from, e.to, k);
            e.local ? t.setLocalPosition(p) : t.setPosition(p);
            break;
        }
        case TweenKind::Rotate: {
            Quat q = last ? e.qTo : slerpUnclamped(e.qFrom, e.qTo, k);
            e.local ? t.setLocalRotation(q) : t.setRotation(q);
            break;
        }
        case TweenKind::Scale:
            t.setLocalScale(last ? e.to : Vec3::lerpUnclamped(e.from, e.to, k));
            break;
        case TweenKind::Shake: {
            Vec3 next;
            if (!last) {
                // The range shrinks with linear progress: a goal of 2 at progress 0.25 gives
                // offsets between -1.5 and 1.5.
                float fade = 1 - linear;
                for (int i = 0; i < 3; ++i) {
                    float a = std::fabs(e.goal[i]) * fade;
                    next[i] = nextRandom(-a, a);
                }
            }
            // Moving by the difference alone leaves other motion intact. Going from offset 0.3 to
            // -0.1 moves the object by -0.4.
            Vec3 delta = next - e.offset;
            e.local ? t.setLocalPosition(t.localPosition() + delta)
                    : t.setPosition(t.position() + delta);
            e.offset = next;
            break;
        }
        case TweenKind::PunchPosition: {
            // Offsets are kept in world units so that taking one back is exact even if the
            // object turns meanwhile.
            Vec3 next = last ? Vec3{} : t.rotation() * (e.goal * k);
            t.setPosition(t.position() + next - e.offset);
            e.offset = next;
            break;
        }
        case TweenKind::PunchRotation: {
            Quat next = last ? Quat::identity() : Quat::euler(e.goal * k);
            // The offset is the rightmost factor, so its inverse cancels it: (B * old) *
            // inverse(old) * next = B * next. The last step's identity leaves B, and normalizing
            // stops rounding errors from building up over the steps.
            t.setLocalRotation((t.localRotation() * e.rotOffset.inverse() * next).normalized());
            e.rotOffset = next;
            break;
        }
        case TweenKind::PunchScale: {
            Vec3 next = last ? Vec3{} : e.goal * k;
            t.setLocalScale(t.localScale() + next - e.offset);
            e.offset = next;
            break;
        }
        case TweenKind::Color:
        case TweenKind::Alpha:
            for (auto& s : e.slots) {
                // Null once the component is gone; the remaining slots carry on.
                Component* c = s.component.get();
                if (!c) continue;
                // Starts from the present colour, not the captured one, so channels this tween
                // does not set keep what other code wrote.
                Color now = ColorAccess::get(*c);
                if (e.kind == TweenKind::Alpha) {
                    now.a = last ? e.alphaGoal : lerpUnclamped(s.from.a, e.alphaGoal, k);
                } else {
                    float* out[4] = {&now.r, &now.g, &now.b, &now.a};
                    const float from[4] = {s.from.r, s.from.g, s.from.b, s.from.a};
                    const float to[4] = {e.colorGoal.r, e.colorGoal.g, e.colorGoal.b,
                                         e.colorGoal.a};
                    for (int i = 0; i < 4; ++i)
                        if (e.mask & (1u << i))
                            *out[i] = last ? to[i] : lerpUnclamped(from[i], to[i], k);
                }
                // An overshooting curve can carry alpha out of range: from 0 to 1 at k = 1.1 would
                // give 1.1. Red, green and blue are not limited here.
                now.a = clamp01(now.a);
                ColorAccess::set(*c, now);
            }
            break;
        case TweenKind::Value:
            break;
    }
}

// Undoes what a shake or punch has added so far, in the same space in which apply added it. Other
// kinds stay where they are. Clearing the offsets afterwards makes a second call harmless.
void TweenSystem::takeBackOffset(Entry& e) {
    GameObject* g = e.target.get();
    if (!g || !e.started) return;
    Transform& t = g->transform();
    switch (e.kind) {
        case TweenKind::Shake:
            e.local ? t.setLocalPosition(t.localPosition() - e.offset)
                    : t.setPosition(t.position() - e.offset);
            break;
        case TweenKind::PunchPosition:
            t.setPosition(t.position() - e.offset);
            break;
        case TweenKind::PunchRotation:
            t.setLocalRotation((t.localRotation() * e.rotOffset.inverse()).normalized());
            break;
        case TweenKind::PunchScale:
            t.setLocalScale(t.localScale() - e.offset);
            break;
        default:
            break;
    }
    e.offset = {};
    e.rotOffset = Quat::identity();
}

void TweenSystem::afterRoutines() {
    const float dt = Time::deltaTime();
    const uint64_t frame = Time::frameCount();
    // Time scale 0: everything holds, and no callback runs.
    if (dt <= 0) return;
    // While this is above zero compact does nothing, so a stop from a callback cannot remove
    // entries under the loop.
    ++stepping_;
    auto send = [](const TweenCall& cb, GameObject* tweened, const MethodArg& arg) {
        if (cb.method.empty()) return;
        // A given receiver that has died does not fall back to the tweened object.
        GameObject* receiver = cb.hasReceiver ? cb.receiver.get() : tweened;
        if (receiver) receiver->sendMessage(cb.method, arg, false);
    };
    // Callbacks may add tweens (they wait for the next frame) or stop them (marked dead), so
    // walk by index over the entries that existed when the step began.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        // The entry itself lives on the heap, so this pointer stays valid when a callback's
        // request makes the vector reallocate.
        Entry* e = entries_[i].get();
        if (e->dead) continue;
        GameObject* g = e->target.get();
        // An object whose destruction is pending is as good as gone: no more steps, and
        // above all no completion callback on it.
        if (!g || g->isDestroyRequested()) {
            e->dead = dirty_ = true;
            continue;
        }
        // Skipped before any time is added, so neither the delay nor the running time advances for
        // an inactive object.
        if (e->createdFrame >= frame || !g->activeInHierarchy()) continue;
        if (!e->started) {
            e->delayElapsed += dt;
            if (e->delayElapsed + kEndSlack < e->delay) continue;
            // Time past the end of the delay counts towards the tween. With delay 0.5 and steps of
            // 0.2, the third step reaches 0.6 and the tween starts with 0.1 elapsed. The slack can
            // let it start a hair early, hence the floor of 0.
            e->elapsed = std::max(0.0, e->delayElapsed - e->delay);
            start(*e, *g);
            send(e->onStart, g, {});
            // The start callback may have stopped this tween or destroyed its object, so both are
            // checked again before the first step.
            if (e->dead || !(g = e->target.get())) continue;
        } else {
            e->elapsed += dt;
        }
        // Testing for zero time first also keeps the division below from dividing by zero.
        bool done = e->time <= 0 || e->elapsed + kEndSlack >= e->time;
        float linear = done ? 1.0f : static_cast<float>(e->elapsed / e->time);
        apply(*e, *g, linear);
        if (e->kind == TweenKind::Value) {
            // Values touch no object, so apply leaves them alone and the eased value is worked out
            // here.
            MethodArg value =
                done ? e->valueTo
                     : lerpArg(e->valueFrom, e->valueTo, Easing::evaluate(e->ease, linear));
            send(e->onUpdate, g, value);
        } else {
            send(e->onUpdate, g, {});
        }
        // A tween stopped or replaced by its own update callback does not report completion, even
        // on its last step.
        if (!done || e->dead) continue;
        // Marked before the callback, so a follow-up tween requested there does not find this one
        // to replace, and count no longer includes it.
        e->dead = dirty_ = true;
        if ((g = e->target.get())) send(e->onComplete, g, {});
    }
    // Has to drop before compact, which would otherwise return at once.
    --stepping_;
    compact();
}

// Works from inside a callback too: the entry goes dead now and is swept when the step ends.
void TweenSystem::stop(GameObject& target) {
    for (auto& e : entries_)
        if (!e->dead && e->target.get() == &target) {
            takeBackOffset(*e);
            e->dead = dirty_ = true;
        }
    compact();
}

void TweenSystem::stop(GameObject& target, TweenKind kind) {
    for (auto& e : entries_)
        if (!e->dead && e->kind == kind && e->target.get() == &target) {
            takeBackOffset(*e);
            e->dead = dirty_ = true;
        }
    compact();
}

void TweenSystem::stopAll() {
    for (auto& e : entries_)
        if (!e->dead) {
            takeBackOffset(*e);
            e->dead = dirty_ = true;
        }
    compact();
}

int TweenSystem::count(const GameObject& target) const {
    int c = 0;
    for (auto& e : entries_)
        if (!e->dead && e->target.get() == &target) ++c;
    return c;
}

// Also leaves out entries whose object is gone but which no step has marked dead yet.
int TweenSystem::count() const {
    int c = 0;
    for (auto& e : entries_)
        if (!e->dead && e->target) ++c;
    return c;
}

void TweenSystem::compact() {
    if (stepping_ || !dirty_) return;
    // Ended entries end as deleted ones would (callbacks and handles go now) and wait, as new
    // ones with their colour list's storage, for the next requests.
    size_t kept = 0;
    for (auto& e : entries_) {
        if (!e->dead) {
            // Closes gaps while keeping the order: live A, dead B, live C becomes A, C. When
            // nothing has been dropped yet this moves a pointer onto itself, which std::unique_ptr
            // allows.
            entries_[kept++] = std::move(e);
            continue;
        }
        // Taken out first, because the reset would free the storage; clear() drops the component
        // handles but keeps the capacity.
        std::vector<Entry::ColorSlot> slots = std::move(e->slots);
        slots.clear();
        *e = Entry{};
        e->slots = std::move(slots);
        spare_.keep(std::move(e));
    }
    // Everything past kept has been moved from, so this cuts off only null pointers.
    entries_.resize(kept);
    dirty_ = false;
}

float TweenSystem::nextRandom(float a, float b) {
    // xorshift32: the tween system keeps its own sequence so that shakes do not change the
    // numbers game code draws from the engine's generator.
    uint32_t x = randomState_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    randomState_ = x;
    // The top 24 bits fit a float exactly, so u runs from 0 up to just below 1. For example, x >>
    // 8 = 8388608 gives 0.5, the middle of the range.
    float u = static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
    return a + (b - a) * u;
}

}  // namespace nitro
