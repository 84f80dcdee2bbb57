/*
 * Swaps a button's texture through its renderer's material, after checking the surface reference
 * and the index against the list.
 */
#include "game/core/ButtonLook.h"

#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/Texture.h"

namespace nitro {

void ButtonLook::set(const Ref<MeshRenderer>& surface,
                     const std::vector<std::shared_ptr<Texture>>& looks, size_t which) {
    if (!surface || which >= looks.size()) return;
    surface->material()->setMainTexture(looks[which]);
}

}  // namespace nitro
