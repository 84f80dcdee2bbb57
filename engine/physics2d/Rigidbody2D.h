#pragma once
// A 2D rigid body in the x-y plane of the world: positions in world units, velocities in
// units per second, rotation and angular velocity in degrees (about z, counter-clockwise),
// mass in kilograms, forces in newtons.
//
//   Dynamic     moved by gravity (times gravityScale), forces and collisions
//   Kinematic   moved by its velocity or its transform only; pushes dynamic bodies
//   Static      never moves by itself
// Setting the transform (or position/rotation) teleports the body for the next step; the
// body's z stays whatever the transform has.

#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Describe.h"

namespace nitro {

class Physics2DSystem;

namespace detail {
struct Body2DEntry;
}

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

enum class ForceMode2D {
    Force,    // newtons, applied over the next step (forces added before it add up)
    Impulse,  // newton-seconds, at once
};

class Rigidbody2D final : public Component {
  public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    // Data fields: "bodyType" ("Dynamic", "Kinematic", "Static"), "mass" (default 1),
    // "gravityScale" (default 1), "drag" (default 0), "angularDrag" (default 0.05),
    // "freezeRotation" (default false).
    static void describe(Describe<Rigidbody2D>& d);

    RigidbodyType2D bodyType() const { return bodyType_; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    float mass() const { return mass_; }
    void setMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);

    // Readable and settable at any time, also before the body goes live.
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degreesPerSecond);

    Vec2 position() const;
    void setPosition(Vec2 position);
    float rotation() const;  // degrees
    void setRotation(float degrees);

    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // Resting bodies fall asleep; forces, velocity changes and teleports wake them.
    bool isAwake() const;

    void onEnable() override;
    void onDisable() override;

  private:
    friend class Physics2DSystem;
    void changed();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    // Kept while the body is not live; the physics world holds the truth while it is.
    Vec2 velocity_{};
    float angularVelocity_ = 0;
    Vec2 pendingForce_{};
    float pendingTorque_ = 0;
    Physics2DSystem* system_ = nullptr;
    detail::Body2DEntry* entry_ = nullptr;
};

}  // namespace nitro
