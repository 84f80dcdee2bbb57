#include "render/RenderBackend.h"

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
    if (!filled_ && (view.clearFlags == CameraClearFlags::SolidColor ||
                     view.clearFlags == CameraClearFlags::Skybox)) {
        fill_ = view.clearFlags == CameraClearFlags::Skybox && view.gradientSky ? view.skyHorizon
                                                                                : view.clearColor;
        fill_.a = 1;
        filled_ = true;
    }
}

Image NullRenderBackend::readPixels() { return Image(width_, height_, fill_); }

}  // namespace nitro
