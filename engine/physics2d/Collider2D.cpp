/*
 * Connects a 2D collider to the physics system: enabling registers it, disabling or destroying
 * removes it, and setters in between report changes. Without a system, changes stay in the fields
 * and queries answer null or false.
 */
#include "physics2d/Collider2D.h"

#include "physics2d/Physics2DSystem.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"

namespace nitro {

Collider2D::~Collider2D() {
    if (system_) system_->removeCollider(*this);
}

void Collider2D::describe(Describe<Collider2D>& d) {
    d.field("isTrigger", &Collider2D::isTrigger_)
        .field("offset", &Collider2D::offset_)
        .field("sharedMaterial", &Collider2D::material_);
}

// Passes false because the outline stays the same; shapeChanged() passes true.
void Collider2D::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (system_) system_->colliderChanged(*this, false);
}

void Collider2D::setOffset(Vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    shapeChanged();
}

// No notification is sent, unlike in the other setters.
void Collider2D::setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    material_ = std::move(material);  // picked up by the next sync
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return system_ ? system_->attachedBody(*this) : nullptr;
}

bool Collider2D::overlapPoint(Vec2 point) const {
    return system_ && system_->colliderContains(*this, point);
}

void Collider2D::onEnable() {
    if (Physics2DSystem* s = Physics2DSystem::of(gameObject().scene().engine()))
        s->addCollider(*this);
}

// system_ is tested because enabling registers nothing when the engine has no 2D physics system.
void Collider2D::onDisable() {
    if (system_) system_->removeCollider(*this);
}

void Collider2D::shapeChanged() {
    if (system_) system_->colliderChanged(*this, true);
}

}  // namespace nitro
