/*
 * Offers two ways to give renderers a ghost look. One swaps this object's whole material set and
 * can be reversed; the other walks the renderers under a racer and either replaces their materials
 * with ghostMaterial or changes their shader and alpha.
 */
#include "game/powers/Ghost.h"

#include "render/Material.h"
#include "render/Renderer.h"
#include "render/Shader.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"

namespace nitro {

void Ghost::describe(Describe<Ghost>& d) {
    d.field("_matN", &Ghost::_matN)
        .field("_matG", &Ghost::_matG)
        .field("ghostShader", &Ghost::ghostShader)
        .field("ghostMaterial", &Ghost::ghostMaterial)
        .field("ghostAlpha", &Ghost::ghostAlpha)
        .field("useGhostMaterial", &Ghost::useGhostMaterial);
}

void Ghost::ChangeMaterial(bool on) {
    Renderer* r = gameObject().getComponent<Renderer>();
    if (!r) return;
    r->setSharedMaterials(on ? _matG : _matN);
}

void Ghost::ChangeMaterial(Transform& racer) {
    std::shared_ptr<Shader> shader =
        Shader::find(ghostShader.empty() ? "Transparent/Diffuse" : ghostShader);
    for (Renderer* r : racer.gameObject().getComponentsInChildren<Renderer>(true)) {
        size_t n = r->sharedMaterials().size();
        if (n <= 1) {
            if (useGhostMaterial) {
                r->setSharedMaterial(ghostMaterial);
            } else {
                std::shared_ptr<Material> m = r->material();
                m->setShader(shader);
                Color c = m->color();
                // Only the alpha is replaced, so the material keeps its own tint.
                m->setColor({c.r, c.g, c.b, ghostAlpha});
            }
        } else if (useGhostMaterial) {
            // The new list repeats ghostMaterial n times to keep the slot count: a renderer with
            // three materials gets three entries.
            r->setSharedMaterials(std::vector<std::shared_ptr<Material>>(n, ghostMaterial));
        } else {
            for (auto& m : r->materials()) {
                m->setShader(shader);
                Color c = m->color();
                m->setColor({c.r, c.g, c.b, ghostAlpha});
            }
        }
    }
}

}  // namespace nitro
