/*
 * Static entry points that pass each call on to the Physics2DSystem of the running engine, looked
 * up anew each time. When there is none, queries return null, an empty list or an empty hit,
 * setters do nothing, and gravity reports the default.
 */
#include "physics2d/Physics2D.h"

#include <algorithm>

#include "physics2d/Physics2DSystem.h"

namespace nitro {

namespace {
// Stands in for an endless ray: far beyond any world the games build, near enough to keep
// float precision along it.
constexpr float kFarAway = 1e5f;
}  // namespace

Collider2D* Physics2D::overlapCircle(Vec2 point, float radius, LayerMask mask) {
    Physics2DSystem* s = Physics2DSystem::current();
    return s ? s->overlapCircle(point, radius, mask, nullptr) : nullptr;
}

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vec2 point, float radius, LayerMask mask) {
    std::vector<Collider2D*> all;
    if (Physics2DSystem* s = Physics2DSystem::current())
        s->overlapCircle(point, radius, mask, &all);
    return all;
}

Collider2D* Physics2D::overlapPoint(Vec2 point, LayerMask mask) {
    Physics2DSystem* s = Physics2DSystem::current();
    return s ? s->overlapPoint(point, mask) : nullptr;
}

RaycastHit2D Physics2D::linecast(Vec2 start, Vec2 end, LayerMask mask) {
    Physics2DSystem* s = Physics2DSystem::current();
    return s ? s->linecast(start, end, mask) : RaycastHit2D{};
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    Vec2 dir = direction.normalized();
    // The cap comes before the multiplication: with an infinite distance, a direction of (1, 0)
    // would give 0 * infinity, which is NaN, for y. Capped, the ray ends 100000 units along x.
    float length = std::min(distance, kFarAway);
    return linecast(origin, origin + dir * length, mask);
}

Vec2 Physics2D::gravity() {
    Physics2DSystem* s = Physics2DSystem::current();
    return s ? s->gravity() : Physics2DSystem::kDefaultGravity;
}

void Physics2D::setGravity(Vec2 gravity) {
    if (Physics2DSystem* s = Physics2DSystem::current()) s->setGravity(gravity);
}

void Physics2D::ignoreLayerCollision(int a, int b, bool ignore) {
    // The matrix stores which layers do collide, so the flag is inverted here and back again in
    // the getter.
    if (Physics2DSystem* s = Physics2DSystem::current()) s->setLayersCollide(a, b, !ignore);
}

bool Physics2D::getIgnoreLayerCollision(int a, int b) {
    Physics2DSystem* s = Physics2DSystem::current();
    return s && !s->layersCollide(a, b);
}

}  // namespace nitro
