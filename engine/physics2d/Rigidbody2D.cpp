/*
 * Holds a body's settings and connects them to the physics system while system_ is set. Setters
 * store their value before they notify the system. Velocities and forces go to the system when
 * there is one and otherwise collect in the fields here, whereas position and rotation go through
 * the transform in either case.
 */
#include "physics2d/Rigidbody2D.h"

#include <cmath>

#include "physics2d/Physics2DSystem.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "scene/Time.h"

namespace nitro {

Rigidbody2D::~Rigidbody2D() {
    if (system_) system_->removeBody(*this);
}

void Rigidbody2D::describe(Describe<Rigidbody2D>& d) {
    d.field("bodyType", &Rigidbody2D::bodyType_)
        .field("mass", &Rigidbody2D::mass_)
        .field("gravityScale", &Rigidbody2D::gravityScale_)
        .field("drag", &Rigidbody2D::drag_)
        .field("angularDrag", &Rigidbody2D::angularDrag_)
        .field("freezeRotation", &Rigidbody2D::freezeRotation_);
}

void Rigidbody2D::onEnable() {
    if (Physics2DSystem* s = Physics2DSystem::of(gameObject().scene().engine())) s->addBody(*this);
}

void Rigidbody2D::onDisable() {
    if (system_) system_->removeBody(*this);
}

void Rigidbody2D::changed() {
    if (system_) system_->bodyChanged(*this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    changed();
}
void Rigidbody2D::setMass(float mass) {
    mass_ = mass;
    changed();
}
void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    changed();
}
void Rigidbody2D::setDrag(float drag) {
    drag_ = drag;
    changed();
}
void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = drag;
    changed();
}
void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    changed();
}

// With a system the answer comes from there, since velocity_ holds only what was stored on this
// side.
Vec2 Rigidbody2D::velocity() const { return system_ ? system_->velocity(*this) : velocity_; }

void Rigidbody2D::setVelocity(Vec2 v) {
    velocity_ = v;
    if (system_) system_->setVelocity(*this, v);
}

float Rigidbody2D::angularVelocity() const {
    return system_ ? system_->angularVelocity(*this) : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (system_) system_->setAngularVelocity(*this, degreesPerSecond);
}

Vec2 Rigidbody2D::position() const {
    Vec3 p = transform().position();
    return {p.x, p.y};
}

// Keeps the depth: only x and y are replaced.
void Rigidbody2D::setPosition(Vec2 p) {
    Vec3 at = transform().position();
    transform().setPosition({p.x, p.y, at.z});
}

// The angle of the turned x axis in the xy plane, from -180 to 180, so a turn of 270 reads as -90.
float Rigidbody2D::rotation() const {
    Vec3 x = transform().rotation() * Vec3::right();
    return std::atan2(x.y, x.x) * kRad2Deg;
}

// Turns by the difference about the world z axis: going from 30 to 90 degrees adds 60.
void Rigidbody2D::setRotation(float degrees) {
    transform().rotate(Vec3::forward(), degrees - rotation(), Space::World);
}

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    if (bodyType_ != RigidbodyType2D::Dynamic) return;
    bool impulse = mode == ForceMode2D::Impulse;
    // A refusal by the system falls through, so the force is kept here instead of being lost.
    if (system_ && system_->addForce(*this, force, impulse)) return;
    // An impulse becomes speed at once: 6 at mass 2 adds 3. The floor on the mass avoids a
    // division by zero.
    if (impulse)
        velocity_ += force / (mass_ > 1e-6f ? mass_ : 1e-6f);
    else
        pendingForce_ += force;
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    if (bodyType_ != RigidbodyType2D::Dynamic) return;
    // With a fixed step of 0.02, an impulse of 1 is kept as a torque of 50, which over one step
    // amounts to 1 again.
    bool impulse = mode == ForceMode2D::Impulse;
    if (system_ && system_->addTorque(*this, torque, impulse)) return;
    // Without a body there is no inertia yet; an impulse is kept as torque for one step.
    pendingTorque_ += impulse ? torque / Time::fixedDeltaTime() : torque;
}

bool Rigidbody2D::isAwake() const { return !system_ || system_->awake(*this); }

}  // namespace nitro
