#pragma once
// Scrolls a material's texture (water, road or sky surfaces) at a fixed rate per second.

#include <memory>
#include <string>

#include "core/Math.h"
#include "scene/Component.h"

namespace nitro {

class Material;
template <class T>
class Describe;

class scrollUv : public Behaviour {
  public:
    Vec2 uvAnimationRate{1, 0};  // offset change per second
    std::string textureName = "_MainTex";
    std::shared_ptr<Material> mat;  // if unset: the renderer's own material on this object
    Vec2 uvOffset{0, 0};

    static void describe(Describe<scrollUv>& d);
    void start() override;
    void lateUpdate() override;
};

}  // namespace nitro
