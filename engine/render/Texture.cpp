/*
 * Collects worker-made pixels on first use and holds the texture to the size announced at
 * construction.
 */
#include "render/Texture.h"

#include <exception>

#include "core/Log.h"

namespace nitro {

Texture::Texture(int width, int height, std::future<Image> pixels, std::string name)
    : pending_(std::move(pixels)), pendingName_(std::move(name)) {
    image_.width = width;
    image_.height = height;
}

void Texture::takePending() const {
    const int w = image_.width, h = image_.height;
    try {
        // get() leaves the future invalid even when it throws, so pixels() does not come here
        // again for this picture.
        image_ = pending_.get();
    } catch (const std::exception& e) {
        warnUnreadable(pendingName_, e.what());
        image_ = {};
    }
    // Covers the failure above as well as a picture of another size, since width() and height()
    // may already have been read.
    if (image_.width != w || image_.height != h) image_ = Image(w, h, Color::white());
}

void Texture::warnUnreadable(const std::string& name, const std::string& why) {
    Log::warning("texture \"" + name + "\" cannot be read (" + why + "); using a white texture");
}

const std::shared_ptr<Texture>& Texture::white() {
    static const std::shared_ptr<Texture> w = [] {
        auto t = std::make_shared<Texture>(2, 2, Color::white());
        t->setAssetPath("builtin:white");
        return t;
    }();
    return w;
}

}  // namespace nitro
