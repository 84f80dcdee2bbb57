/*
 * Turns the static tween calls into requests on the engine's running tween system. Each animating
 * call packs its target values into a TweenGoal, with a bit mask where single axes or channels can
 * be left out, and hands it to one shared function that checks the target and the system before
 * passing it on. Nothing is animated here and no state is kept; stopping and counting go straight
 * to the system.
 */
#include "tween/Tween.h"

#include "core/Log.h"
#include "scene/Component.h"
#include "tween/TweenSystem.h"

namespace nitro {

TweenTarget::TweenTarget(Component& c) : object(&c.gameObject()) {}
TweenTarget::TweenTarget(Component* c) : object(c ? &c->gameObject() : nullptr) {}

namespace {

// Both failures drop the request after a log line, so the caller gets no sign of it and no
// callback will come.
void run(TweenOp op, TweenTarget target, const TweenGoal& goal, const TweenOptions& options) {
    if (!target.object) {
        Log::warning(std::string("tween ") + TweenSystem::opName(op) + " on a missing object");
        return;
    }
    TweenSystem* s = TweenSystem::current();
    if (!s) {
        Log::error(std::string("tween ") + TweenSystem::opName(op) +
                   ": no tween system is running");
        return;
    }
    s->request(op, *target.object, goal, options);
}

// Bits 0 to 2 stand for x, y and z, so 7 sets all three.
TweenGoal whole(Vec3 v) { return {.vector = v, .mask = 7}; }
// No mask is given, because moves by an amount, shakes and punches use the whole vector and do not
// read it.
TweenGoal amount(Vec3 v) { return {.vector = v}; }

// Tests whether an axis was given, not its value, so an explicit 0 is a target too. TweenAxes{.y =
// 7} writes 7 to vector[1] and sets bit 1, which is mask value 2.
TweenGoal axes(TweenAxes a) {
    TweenGoal g;
    const std::optional<float>* given[3] = {&a.x, &a.y, &a.z};
    for (int i = 0; i < 3; ++i)
        if (*given[i]) {
            g.vector[i] = **given[i];
            g.mask |= 1u << i;
        }
    return g;
}

// Bits follow r, g, b, a, the order in which the system reads them: red and alpha alone give 1 | 8
// = 9.
TweenGoal channels(TweenChannels c) {
    TweenGoal g;
    const std::optional<float>* given[4] = {&c.r, &c.g, &c.b, &c.a};
    float* into[4] = {&g.color.r, &g.color.g, &g.color.b, &g.color.a};
    for (int i = 0; i < 4; ++i)
        if (*given[i]) {
            *into[i] = **given[i];
            g.mask |= 1u << i;
        }
    return g;
}

}  // namespace

void Tween::moveTo(TweenTarget t, Vec3 p, const Options& o) {
    run(TweenOp::MoveTo, t, whole(p), o);
}
void Tween::moveTo(TweenTarget t, TweenAxes p, const Options& o) {
    run(TweenOp::MoveTo, t, axes(p), o);
}
void Tween::moveBy(TweenTarget t, Vec3 v, const Options& o) {
    run(TweenOp::MoveBy, t, amount(v), o);
}
void Tween::moveAdd(TweenTarget t, Vec3 v, const Options& o) {
    run(TweenOp::MoveAdd, t, amount(v), o);
}
void Tween::rotateTo(TweenTarget t, Vec3 r, const Options& o) {
    run(TweenOp::RotateTo, t, whole(r), o);
}
void Tween::rotateTo(TweenTarget t, TweenAxes r, const Options& o) {
    run(TweenOp::RotateTo, t, axes(r), o);
}
void Tween::scaleTo(TweenTarget t, Vec3 s, const Options& o) {
    run(TweenOp::ScaleTo, t, whole(s), o);
}
void Tween::scaleTo(TweenTarget t, TweenAxes s, const Options& o) {
    run(TweenOp::ScaleTo, t, axes(s), o);
}
void Tween::shakePosition(TweenTarget t, Vec3 v, const Options& o) {
    run(TweenOp::ShakePosition, t, amount(v), o);
}
void Tween::punchPosition(TweenTarget t, Vec3 v, const Options& o) {
    run(TweenOp::PunchPosition, t, amount(v), o);
}
void Tween::punchRotation(TweenTarget t, Vec3 v, const Options& o) {
    run(TweenOp::PunchRotation, t, amount(v), o);
}
void Tween::punchScale(TweenTarget t, Vec3 v, const Options& o) {
    run(TweenOp::PunchScale, t, amount(v), o);
}
void Tween::colorTo(TweenTarget t, Color c, const Options& o) {
    run(TweenOp::ColorTo, t, {.color = c, .mask = 15}, o);
}
void Tween::colorTo(TweenTarget t, TweenChannels c, const Options& o) {
    run(TweenOp::ColorTo, t, channels(c), o);
}
void Tween::fadeTo(TweenTarget t, float alpha, const Options& o) {
    run(TweenOp::FadeTo, t, {.alpha = alpha}, o);
}
// All three overloads give both ends the same type, which the interpolation relies on.
void Tween::valueTo(TweenTarget t, float from, float to, const Options& o) {
    run(TweenOp::ValueTo, t, {.from = from, .to = to}, o);
}
void Tween::valueTo(TweenTarget t, Vec3 from, Vec3 to, const Options& o) {
    run(TweenOp::ValueTo, t, {.from = from, .to = to}, o);
}
void Tween::valueTo(TweenTarget t, Color from, Color to, const Options& o) {
    run(TweenOp::ValueTo, t, {.from = from, .to = to}, o);
}

// A missing object or system is passed over silently, unlike in a request.
void Tween::stop(TweenTarget t) {
    if (TweenSystem* s = TweenSystem::current(); s && t.object) s->stop(*t.object);
}

void Tween::stop(TweenTarget t, TweenKind kind) {
    if (TweenSystem* s = TweenSystem::current(); s && t.object) s->stop(*t.object, kind);
}

void Tween::stopAll() {
    if (TweenSystem* s = TweenSystem::current()) s->stopAll();
}

int Tween::count(TweenTarget t) {
    TweenSystem* s = TweenSystem::current();
    return s && t.object ? s->count(*t.object) : 0;
}

}  // namespace nitro
