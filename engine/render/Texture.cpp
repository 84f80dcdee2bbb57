#include "render/Texture.h"

namespace nitro {

const std::shared_ptr<Texture>& Texture::white() {
    static const std::shared_ptr<Texture> w = [] {
        auto t = std::make_shared<Texture>(2, 2, Color::white());
        t->setAssetPath("builtin:white");
        return t;
    }();
    return w;
}

}  // namespace nitro
