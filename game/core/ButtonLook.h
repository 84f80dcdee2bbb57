#pragma once
// A button surface's two looks: texture [0] normal, [1] pressed, swapped on the renderer's own
// material. Shared by the in-run panel and every menu screen.

#include <cstddef>
#include <memory>
#include <vector>

#include "scene/Ref.h"

namespace nitro {

class MeshRenderer;
class Texture;

class ButtonLook {
  public:
    static constexpr size_t kNormal = 0;
    static constexpr size_t kPressed = 1;
    // Gives `surface` texture `which` of `looks`; a missing surface or texture changes nothing.
    static void set(const Ref<MeshRenderer>& surface,
                    const std::vector<std::shared_ptr<Texture>>& looks, size_t which);
};

}  // namespace nitro
