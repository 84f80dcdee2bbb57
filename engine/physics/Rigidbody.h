#pragma once
// A rigid body: makes its object (and the colliders on it and its children) move under
// physics. Positions are world units, velocities world units per second, angular velocities
// degrees per second, masses kilograms, forces newtons.
//
// Kinds of body:
//   dynamic     moved by gravity, forces and collisions; its transform follows the body
//               after every physics step
//   frozen      a dynamic body with all constraints set: never moved by physics, still solid
//               to others and still reporting collisions (also with other frozen bodies)
//   kinematic   moved only by its transform (or setPosition/setRotation); pushes dynamic
//               bodies, is not pushed
// Setting the transform directly teleports any kind of body for the next step; its velocity
// is kept.

#include <cstdint>

#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Describe.h"

namespace nitro {

class PhysicsSystem;

namespace detail {
struct BodyEntry;
}

enum class ForceMode {
    Force,           // newtons, applied over the next step
    Acceleration,    // units/s^2 over the next step, whatever the mass
    Impulse,         // newton-seconds, at once
    VelocityChange,  // units/s, at once, whatever the mass
};

// World axes a body may not move along or turn about. Data gives a name, a list of names or
// a number: "FreezeAll", ["FreezePositionY", "FreezeRotation"], 126.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(
        ~static_cast<uint32_t>(a) & static_cast<uint32_t>(RigidbodyConstraints::FreezeAll));
}
constexpr bool any(RigidbodyConstraints c) { return static_cast<uint32_t>(c) != 0; }

class Rigidbody final : public Component {
  public:
    Rigidbody() = default;
    ~Rigidbody() override;

    // Data fields: "mass" (default 1), "drag" (default 0), "angularDrag" (default 0.05),
    // "useGravity" (default true), "isKinematic" (default false), "constraints"
    // (default "None").
    static void describe(Describe<Rigidbody>& d);

    float mass() const { return mass_; }
    void setMass(float mass);
    // Linear and angular drag: the fraction of speed lost per second is about 1 - e^-drag.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    // Also zeroes the velocity along the newly frozen axes.
    void setConstraints(RigidbodyConstraints constraints);
    bool freezeRotation() const;
    void setFreezeRotation(bool freeze);

    // Readable and settable at any time, also before the body goes live. Frozen axes stay 0.
    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    Vec3 angularVelocity() const;  // degrees per second about each world axis
    void setAngularVelocity(Vec3 degreesPerSecond);

    // World pose of the body (the same as its transform's). Setting moves the transform too.
    Vec3 position() const;
    void setPosition(Vec3 position);
    Quat rotation() const;
    void setRotation(Quat rotation);

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Torque in newton-metres about the world axes (Impulse and VelocityChange: at once, the
    // latter in degrees per second).
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsSystem;
    void changed();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Kept while the body is not live; the physics world holds the truth while it is.
    Vec3 velocity_{};
    Vec3 angularVelocity_{};
    Vec3 pendingForce_{};
    Vec3 pendingTorque_{};
    PhysicsSystem* system_ = nullptr;
    detail::BodyEntry* entry_ = nullptr;
};

}  // namespace nitro
