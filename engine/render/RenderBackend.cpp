/*
 * Stands in for a real device by remembering the frame's size, one fill colour and a count of
 * views, and answering read-backs from them.
 */
#include "render/RenderBackend.h"

#include <algorithm>

namespace nitro {

void NullRenderBackend::beginFrame(int width, int height) {
    width_ = width;
    height_ = height;
    filled_ = false;
    fill_ = Color::black();
    stats_ = {};
}

void NullRenderBackend::drawView(const ViewSettings& view, const std::vector<DrawItem>& items) {
    ++stats_.views;
    // Views that clear only depth or nothing are passed over, so a later view may still set the
    // colour.
    if (!filled_ && (view.clearFlags == CameraClearFlags::SolidColor ||
                     view.clearFlags == CameraClearFlags::Skybox)) {
        fill_ = view.clearFlags == CameraClearFlags::Skybox && view.gradientSky ? view.skyHorizon
                                                                                : view.clearColor;
        fill_.a = 1;
        filled_ = true;
    }
}

Image NullRenderBackend::readPixels() { return Image(width_, height_, fill_); }

void NullRenderBackend::readScaled(Image& out) {
    Image one(1, 1, {fill_.r, fill_.g, fill_.b, 1});
    // Stops before an incomplete last pixel.
    for (size_t i = 0; i + 3 < out.rgba.size(); i += 4)
        std::copy_n(one.rgba.data(), 4, &out.rgba[i]);
}

}  // namespace nitro
