/*
 * Registers a collider with the engine's physics system when it is enabled and takes it out when
 * it is disabled. In between, system_ is set and calls are forwarded to it; while it is null,
 * setters only change the fields, bounds are empty and rays miss.
 */
#include "physics/Collider.h"

#include "physics/PhysicsSystem.h"
#include "physics/RaycastHit.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"

namespace nitro {

Collider::~Collider() {
    // Covers destruction without a disable first; after a disable system_ is already null.
    if (system_) system_->removeCollider(*this);
}

void Collider::describe(Describe<Collider>& d) { d.field("isTrigger", &Collider::isTrigger_); }

void Collider::setIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // False keeps the built shape: the collider is only placed again.
    if (system_) system_->colliderChanged(*this, false);
}

Rigidbody* Collider::attachedRigidbody() const {
    return system_ ? system_->attachedBody(*this) : nullptr;
}

Bounds Collider::bounds() const {
    if (!system_) return {transform().position(), {}};
    return system_->colliderBounds(*this);
}

bool Collider::raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    return system_ && system_->raycastCollider(*this, ray, maxDistance, hit);
}

void Collider::onEnable() {
    if (PhysicsSystem* s = PhysicsSystem::of(gameObject().scene().engine())) s->addCollider(*this);
}

void Collider::onDisable() {
    if (system_) system_->removeCollider(*this);
}

void Collider::shapeChanged() {
    if (system_) system_->colliderChanged(*this, true);
}

}  // namespace nitro
