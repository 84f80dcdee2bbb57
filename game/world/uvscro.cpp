#include "game/world/uvscro.h"

#include "render/Material.h"
#include "render/Renderer.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"
#include "scene/Time.h"

namespace nitro {

void uvscro::describe(Describe<uvscro>& d) {
    d.field("materialIndex", &uvscro::materialIndex)
        .field("uvAnimationRate", &uvscro::uvAnimationRate)
        .field("textureName", &uvscro::textureName);
}

void uvscro::lateUpdate() {
    uvOffset += uvAnimationRate * Time::deltaTime();
    Renderer* r = gameObject().getComponent<Renderer>();
    if (!r || !r->enabled()) return;
    // The renderer's own copies (made once): the offset must not move other objects that
    // share the material asset.
    if (!owned_) {
        r->materials();
        owned_ = true;
    }
    const auto& mats = r->sharedMaterials();
    if (materialIndex >= 0 && materialIndex < static_cast<int>(mats.size()) && mats[materialIndex])
        mats[materialIndex]->setTextureOffset(textureName, uvOffset);
}

}  // namespace nitro
