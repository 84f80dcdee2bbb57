#pragma once
// Swaps the mesh materials of one part of the bike between its normal and its ghost set.

#include <memory>
#include <string>
#include <vector>

#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class Material;
template <class T>
class Describe;

class Ghost : public Behaviour {
  public:
    std::vector<std::shared_ptr<Material>> _matN;  // normal set
    std::vector<std::shared_ptr<Material>> _matG;  // ghost set (translucent)
    std::string ghostShader;  // for the recolouring form; "" = "Transparent/Diffuse"
    std::shared_ptr<Material> ghostMaterial;
    float ghostAlpha = 0.3f;
    bool useGhostMaterial = false;

    static void describe(Describe<Ghost>& d);

    // true: this object's renderer gets a copy of the ghost set; false: of the normal set.
    void ChangeMaterial(bool _gFlag);
    // Makes every renderer under `racer` (itself included) translucent; there is no way back.
    void ChangeMaterial(Transform& racer);
};

}  // namespace nitro
