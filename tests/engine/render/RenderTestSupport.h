#pragma once
// A headless engine with the render system, for the render module's tests.

#include "render/RenderModule.h"
#include "render/RenderSystem.h"
#include "support/TestEngine.h"

namespace nitro::test {

inline TestEngineOptions renderOptions(std::string assetDir = NITRO_TEST_ASSET_DIR) {
    TestEngineOptions o;
    o.assetDir = std::move(assetDir);
    o.install = [](Engine& e) {
        registerRenderTypes();
        installRenderSystem(e);
    };
    return o;
}

inline RenderSystem& renderSystem(TestEngine& t) { return *RenderSystem::find(t.engine()); }

// Colour distance per channel, for comparing pixels.
inline float colorDistance(Color a, Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

}  // namespace nitro::test
