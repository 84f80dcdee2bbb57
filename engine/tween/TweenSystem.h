#pragma once
// The engine system that runs tweens, one step per frame in the tween step
// (EngineSystem::afterRoutines). Game code uses the static Tween API; this class is what it
// talks to (see Tween.h for what tweens do).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Math.h"
#include "core/SpareList.h"
#include "scene/EngineSystem.h"
#include "scene/MethodArg.h"
#include "tween/Tween.h"

namespace nitro {

class GameObject;

// What a request asks for beyond its kind (moveTo, moveBy and moveAdd are all Move).
enum class TweenOp {
    MoveTo,
    MoveBy,
    MoveAdd,
    RotateTo,
    ScaleTo,
    ShakePosition,
    PunchPosition,
    PunchRotation,
    PunchScale,
    ColorTo,
    FadeTo,
    ValueTo,
};

// The target values of a request, as its op reads them.
struct TweenGoal {
    Vec3 vector;         // position, rotation, scale or amount
    Color color;         // colorTo
    unsigned mask = 0;   // which of x, y, z (r, g, b, a) a To request sets
    float alpha = 0;     // fadeTo
    MethodArg from, to;  // valueTo: two floats, Vec3s or Colors
};

class TweenSystem final : public EngineSystem {
  public:
    TweenSystem();
    ~TweenSystem() override;

    // The running engine's tween system, or null if it has none.
    static TweenSystem* current();

    // Adds a tween of `op` on `target` (replacing a running one of the same kind).
    void request(TweenOp op, GameObject& target, const TweenGoal& goal,
                 const TweenOptions& options);
    void stop(GameObject& target);
    void stop(GameObject& target, TweenKind kind);
    void stopAll();
    int count(const GameObject& target) const;
    int count() const;

    void afterRoutines() override;

    static const char* opName(TweenOp op);
    static TweenKind kindOf(TweenOp op);

  private:
    struct Entry;
    void start(Entry& e, GameObject& g);
    void apply(Entry& e, GameObject& g, float linear);
    void takeBackOffset(Entry& e);
    void finish(Entry& e);
    void compact();
    float nextRandom(float a, float b);

    std::vector<std::unique_ptr<Entry>> entries_;
    SpareList<Entry> spare_;  // ended entries, made anew for the next requests
    uint64_t nextId_ = 0;
    uint32_t randomState_ = 0x9e3779b9u;
    int stepping_ = 0;
    bool dirty_ = false;
};

}  // namespace nitro
