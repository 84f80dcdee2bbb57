#include "tween/Tween.h"

#include "core/Log.h"
#include "scene/Component.h"
#include "tween/TweenSystem.h"

namespace nitro {

TweenTarget::TweenTarget(Component& c) : object(&c.gameObject()) {}
TweenTarget::TweenTarget(Component* c) : object(c ? &c->gameObject() : nullptr) {}

namespace {

void run(TweenOp op, TweenTarget target, const TweenArgs& args) {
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
    s->request(op, *target.object, args);
}

std::optional<TweenKind> kindNamed(std::string_view name) {
    struct Named {
        std::string_view name;
        TweenKind kind;
    };
    static constexpr Named kKinds[] = {
        {"move", TweenKind::Move},
        {"rotate", TweenKind::Rotate},
        {"scale", TweenKind::Scale},
        {"shake", TweenKind::Shake},
        {"punchposition", TweenKind::PunchPosition},
        {"punchrotation", TweenKind::PunchRotation},
        {"punchscale", TweenKind::PunchScale},
        {"color", TweenKind::Color},
        {"alpha", TweenKind::Alpha},
        {"value", TweenKind::Value},
    };
    for (const Named& k : kKinds)
        if (k.name == name) return k.kind;
    return std::nullopt;
}

}  // namespace

void Tween::moveTo(TweenTarget t, const TweenArgs& a) { run(TweenOp::MoveTo, t, a); }
void Tween::moveBy(TweenTarget t, const TweenArgs& a) { run(TweenOp::MoveBy, t, a); }
void Tween::moveAdd(TweenTarget t, const TweenArgs& a) { run(TweenOp::MoveAdd, t, a); }
void Tween::rotateTo(TweenTarget t, const TweenArgs& a) { run(TweenOp::RotateTo, t, a); }
void Tween::scaleTo(TweenTarget t, const TweenArgs& a) { run(TweenOp::ScaleTo, t, a); }
void Tween::shakePosition(TweenTarget t, const TweenArgs& a) { run(TweenOp::ShakePosition, t, a); }
void Tween::punchPosition(TweenTarget t, const TweenArgs& a) { run(TweenOp::PunchPosition, t, a); }
void Tween::punchRotation(TweenTarget t, const TweenArgs& a) { run(TweenOp::PunchRotation, t, a); }
void Tween::punchScale(TweenTarget t, const TweenArgs& a) { run(TweenOp::PunchScale, t, a); }
void Tween::colorTo(TweenTarget t, const TweenArgs& a) { run(TweenOp::ColorTo, t, a); }
void Tween::fadeTo(TweenTarget t, const TweenArgs& a) { run(TweenOp::FadeTo, t, a); }
void Tween::valueTo(TweenTarget t, const TweenArgs& a) { run(TweenOp::ValueTo, t, a); }

void Tween::stop(TweenTarget t) {
    if (TweenSystem* s = TweenSystem::current(); s && t.object) s->stop(*t.object);
}

void Tween::stop(TweenTarget t, std::string_view kind) {
    auto k = kindNamed(kind);
    if (!k) {
        Log::warning("tween stop: unknown kind \"" + std::string(kind) + "\"");
        return;
    }
    if (TweenSystem* s = TweenSystem::current(); s && t.object) s->stop(*t.object, *k);
}

void Tween::stopAll() {
    if (TweenSystem* s = TweenSystem::current()) s->stopAll();
}

int Tween::count(TweenTarget t) {
    TweenSystem* s = TweenSystem::current();
    return s && t.object ? s->count(*t.object) : 0;
}

}  // namespace nitro
