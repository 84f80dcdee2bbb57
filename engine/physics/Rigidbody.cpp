/*
 * Keeps a body's settings and motion in the component and passes them on to the physics system
 * while system_ is set. Setters store the value first and then notify the system, so a change made
 * without a system is not lost. The velocity getters do the reverse: they ask the system if there
 * is one and otherwise return the stored value. Forces and torques the system does not take are
 * gathered in the pending fields or added to the stored velocity. Stored velocities pass through
 * the constraint masks, so frozen axes stay 0.
 */
#include "physics/Rigidbody.h"

#include <string_view>
#include <utility>

#include "physics/PhysicsSystem.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "scene/Time.h"

namespace nitro {

namespace {

constexpr std::pair<std::string_view, RigidbodyConstraints> kConstraintNames[] = {
    {"None", RigidbodyConstraints::None},
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
};

// Matches the whole name, case included. Nothing is returned after the last ctx.fail, so both
// error paths rely on it not returning.
RigidbodyConstraints constraintNamed(const DataNode& n, LoadContext& ctx) {
    if (!n.isString()) ctx.fail(n, "expected a constraint name, found " + n.kindName());
    for (auto& [name, value] : kConstraintNames)
        if (name == n.asString()) return value;
    std::string names;
    for (auto& [name, value] : kConstraintNames)
        names += (names.empty() ? "" : ", ") + std::string(name);
    ctx.fail(n, "unknown constraint \"" + n.asString() + "\" (one of: " + names + ")");
}

}  // namespace

// Constraints combine: data gives one name, a list of names or the number of the flags.
template <>
struct FieldTraits<RigidbodyConstraints> {
    static constexpr const char* name = "RigidbodyConstraints";
    // A number keeps only the six axis bits: 127 becomes 126, which is FreezeAll. A list is joined
    // with OR starting from None, so an empty list freezes nothing and a repeated name has no
    // further effect.
    static void read(RigidbodyConstraints& v, const DataNode& n, LoadContext& ctx) {
        if (n.isNumber()) {
            v = static_cast<RigidbodyConstraints>(detail::readInt(n, ctx)) &
                RigidbodyConstraints::FreezeAll;
        } else if (n.isArray()) {
            v = RigidbodyConstraints::None;
            for (auto& item : n.items()) v = v | constraintNamed(item, ctx);
        } else {
            v = constraintNamed(n, ctx);
        }
    }
};

namespace {
// Zeroes each component whose flag is set in c: (1, 2, 3) with only the y flag set gives (1, 0,
// 3). The caller picks which three flags stand for x, y and z.
Vec3 masked(Vec3 v, RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
            RigidbodyConstraints z) {
    return {any(c & x) ? 0.0f : v.x, any(c & y) ? 0.0f : v.y, any(c & z) ? 0.0f : v.z};
}
Vec3 maskedLinear(Vec3 v, RigidbodyConstraints c) {
    return masked(v, c, RigidbodyConstraints::FreezePositionX,
                  RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ);
}
Vec3 maskedAngular(Vec3 v, RigidbodyConstraints c) {
    return masked(v, c, RigidbodyConstraints::FreezeRotationX,
                  RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ);
}
}  // namespace

// Covers a body destroyed while system_ is still set, so the system is told before the object is
// gone.
Rigidbody::~Rigidbody() {
    if (system_) system_->removeBody(*this);
}

// Fields are bound to the members, not the setters, so the masking in setConstraints does not run
// here; FieldTraits::read above limits the flags itself.
void Rigidbody::describe(Describe<Rigidbody>& d) {
    d.field("mass", &Rigidbody::mass_)
        .field("drag", &Rigidbody::drag_)
        .field("angularDrag", &Rigidbody::angularDrag_)
        .field("useGravity", &Rigidbody::useGravity_)
        .field("isKinematic", &Rigidbody::isKinematic_)
        .field("constraints", &Rigidbody::constraints_);
}

void Rigidbody::onEnable() {
    if (PhysicsSystem* s = PhysicsSystem::of(gameObject().scene().engine())) s->addBody(*this);
}

void Rigidbody::onDisable() {
    if (system_) system_->removeBody(*this);
}

void Rigidbody::changed() {
    if (system_) system_->bodyChanged(*this);
}

void Rigidbody::setMass(float mass) {
    mass_ = mass;
    changed();
}
void Rigidbody::setDrag(float drag) {
    drag_ = drag;
    changed();
}
void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = drag;
    changed();
}
void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    changed();
}
void Rigidbody::setIsKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    changed();
}

// The stored velocities are masked with the new constraints before changed() runs, so the system
// is never notified while they still move along a frozen axis.
void Rigidbody::setConstraints(RigidbodyConstraints c) {
    constraints_ = c & RigidbodyConstraints::FreezeAll;
    velocity_ = maskedLinear(velocity_, constraints_);
    angularVelocity_ = maskedAngular(angularVelocity_, constraints_);
    changed();
}

// True only when all three rotation axes are frozen: FreezeRotationX alone gives 16, not 112,
// hence the comparison with the full mask instead of any().
bool Rigidbody::freezeRotation() const {
    return (constraints_ & RigidbodyConstraints::FreezeRotation) ==
           RigidbodyConstraints::FreezeRotation;
}

// Position flags survive either way: clearing rotation from FreezeAll (126) leaves 14, which is
// FreezePosition.
void Rigidbody::setFreezeRotation(bool freeze) {
    setConstraints(freeze ? constraints_ | RigidbodyConstraints::FreezeRotation
                          : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

Vec3 Rigidbody::velocity() const { return system_ ? system_->velocity(*this) : velocity_; }

// The system receives the masked value, the same one that is stored.
void Rigidbody::setVelocity(Vec3 v) {
    velocity_ = maskedLinear(v, constraints_);
    if (system_) system_->setVelocity(*this, velocity_);
}

Vec3 Rigidbody::angularVelocity() const {
    return system_ ? system_->angularVelocity(*this) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 degreesPerSecond) {
    angularVelocity_ = maskedAngular(degreesPerSecond, constraints_);
    if (system_) system_->setAngularVelocity(*this, angularVelocity_);
}

// The pose lives in the transform alone; a moved transform reaches the body when the world is next
// brought up to date.
Vec3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::setPosition(Vec3 p) { transform().setPosition(p); }
Quat Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::setRotation(Quat q) { transform().setRotation(q); }

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    // Forces on a kinematic body are dropped, not kept for when it becomes dynamic.
    if (isKinematic_) return;
    // The floor keeps the division by m below finite when the mass is zero or negative.
    float m = mass_ > 1e-6f ? mass_ : 1e-6f;
    switch (mode) {
        // Scaling by mass turns an acceleration into a force: 3 units/s^2 at mass 2 becomes 6
        // newtons, then is handled as Force.
        case ForceMode::Acceleration:
            force = force * m;
            [[fallthrough]];
        case ForceMode::Force:
            if (!system_ || !system_->addForce(*this, force, false))
                pendingForce_ += maskedLinear(force, constraints_);
            break;
        // Scaled to an impulse in the same way. If the system does not take it, the division by m
        // undoes the scaling: 3 at mass 2 becomes 6, then adds 3 to velocity_.
        case ForceMode::VelocityChange:
            force = force * m;
            [[fallthrough]];
        case ForceMode::Impulse:
            if (!system_ || !system_->addForce(*this, force, true))
                velocity_ += maskedLinear(force / m, constraints_);
            break;
    }
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration:
            if (!system_ || !system_->addTorque(*this, torque, false))
                pendingTorque_ += maskedAngular(torque, constraints_);
            break;
        // Dividing by the step keeps the total: an impulse of 1 with a step of 0.02 s is kept as a
        // torque of 50, and 50 over 0.02 s is 1 again.
        case ForceMode::Impulse:
            // Without a body there is no inertia to divide by; the impulse is kept as torque
            // for the first step instead.
            if (!system_ || !system_->addTorque(*this, torque, true))
                pendingTorque_ += maskedAngular(torque / Time::fixedDeltaTime(), constraints_);
            break;
        // Goes through the getter and setter, so it builds on the live value when there is one and
        // respects frozen axes.
        case ForceMode::VelocityChange:
            setAngularVelocity(angularVelocity() + torque);
            break;
    }
}

}  // namespace nitro
