#pragma once
// Surface properties shared by the 2D colliders that use it. A change reaches every collider
// using the material before the next step, also contacts already touching.
//
// In data: a path to a file holding { "friction": 0.4, "bounciness": 0 } (loaded once and
// shared by every field naming it), or that object inline (a material of its own).

#include <cstdint>

#include "scene/Asset.h"

namespace nitro {

class PhysicsMaterial2D final : public Asset {
  public:
    PhysicsMaterial2D() = default;
    PhysicsMaterial2D(float friction, float bounciness)
        : friction_(friction), bounciness_(bounciness) {}

    // Coulomb friction, 0 and up; two surfaces combine as the square root of the product.
    float friction() const { return friction_; }
    void setFriction(float friction);
    // Share of the speed kept in a bounce, 0 to 1; two surfaces combine as the larger.
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);

    // Changes with every edit.
    uint64_t version() const { return version_; }

    // Registers the asset loader (paths and inline objects).
    static void registerLoader();

  private:
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    uint64_t version_ = 1;
};

}  // namespace nitro
