/*
 * Resolves a screenshot name against the engine's data folder and hands the request to the render
 * system. Without a render system it logs a warning and drops the request. Absolute names pass
 * through unchanged.
 */
#include "render/ScreenCapture.h"

#include <filesystem>

#include "core/Log.h"
#include "render/RenderSystem.h"
#include "scene/Engine.h"

namespace nitro {

std::string ScreenCapture::pathFor(const std::string& fileName) {
    std::filesystem::path p(fileName);
    if (p.is_absolute() || !Engine::exists() || Engine::current().options().dataDir.empty())
        return fileName;
    return (std::filesystem::path(Engine::current().options().dataDir) / p).string();
}

void ScreenCapture::captureScreenshot(const std::string& fileName) {
    RenderSystem* rs = RenderSystem::find();
    if (!rs) {
        Log::warning("no renderer: screenshot " + fileName + " not taken");
        return;
    }
    rs->requestScreenshot(pathFor(fileName));
}

}  // namespace nitro
