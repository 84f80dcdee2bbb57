/*
 * Static entry points that look up the current PhysicsSystem on each call and forward to it.
 * Without one, setters do nothing, rays miss and gravity() gives the default.
 */
#include "physics/Physics.h"

#include "physics/PhysicsSystem.h"

namespace nitro {

bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask) {
    // Cleared first, so a miss leaves nothing from an earlier cast.
    hit = RaycastHit{};
    PhysicsSystem* s = PhysicsSystem::current();
    return s && s->raycast(ray, maxDistance, mask, &hit);
}

bool Physics::raycast(const Ray& ray, float maxDistance, LayerMask mask) {
    PhysicsSystem* s = PhysicsSystem::current();
    return s && s->raycast(ray, maxDistance, mask, nullptr);
}

bool Physics::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask) {
    return raycast(Ray{origin, direction.normalized()}, hit, maxDistance, mask);
}

Vec3 Physics::gravity() {
    PhysicsSystem* s = PhysicsSystem::current();
    return s ? s->gravity() : PhysicsSystem::kDefaultGravity;
}

void Physics::setGravity(Vec3 gravity) {
    if (PhysicsSystem* s = PhysicsSystem::current()) s->setGravity(gravity);
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    // The system stores which layers do collide, hence the inversion here and in the getter.
    if (PhysicsSystem* s = PhysicsSystem::current()) s->setLayersCollide(a, b, !ignore);
}

bool Physics::getIgnoreLayerCollision(int a, int b) {
    PhysicsSystem* s = PhysicsSystem::current();
    // Layers outside 0 to 31 read as ignored, because layersCollide() answers false for them.
    return s && !s->layersCollide(a, b);
}

}  // namespace nitro
