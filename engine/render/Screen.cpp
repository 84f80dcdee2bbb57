/*
 * Answers screen queries and requests by passing them to the render system when one exists.
 * Otherwise sizes, full screen and sleep settings are read from and written to one static fallback
 * record, so values set without a renderer can still be read back. Each call looks the render
 * system up again, so nothing here keeps a pointer to it.
 */
#include "render/Screen.h"

#include <filesystem>

#include "core/Log.h"
#include "render/RenderSystem.h"
#include "scene/Engine.h"

namespace nitro {

namespace {
// The screen without a render system: a phone in portrait.
struct Fallback {
    int width = 640, height = 1136;
    bool fullScreen = false;
    int sleepTimeout = Screen::kSystemSetting;
};
Fallback& fallback() {
    static Fallback f;
    return f;
}
}  // namespace

int Screen::width() {
    RenderSystem* rs = RenderSystem::find();
    return rs ? rs->screenWidth() : fallback().width;
}

int Screen::height() {
    RenderSystem* rs = RenderSystem::find();
    return rs ? rs->screenHeight() : fallback().height;
}

bool Screen::fullScreen() {
    RenderSystem* rs = RenderSystem::find();
    return rs ? rs->fullScreen() : fallback().fullScreen;
}

void Screen::setResolution(int width, int height, bool fullScreen) {
    if (RenderSystem* rs = RenderSystem::find()) {
        rs->setResolution(width, height, fullScreen);
        return;
    }
    // Sizes below 1 become 1: a request for 0 x 720 is kept as 1 x 720. A render system gets the
    // raw values instead.
    fallback().width = width > 0 ? width : 1;
    fallback().height = height > 0 ? height : 1;
    fallback().fullScreen = fullScreen;
}

int Screen::sleepTimeout() {
    RenderSystem* rs = RenderSystem::find();
    return rs ? rs->sleepTimeout() : fallback().sleepTimeout;
}

void Screen::setSleepTimeout(int value) {
    if (RenderSystem* rs = RenderSystem::find())
        rs->setSleepTimeout(value);
    else
        fallback().sleepTimeout = value;
}

float Screen::dpi() { return 160.0f; }

std::string Screen::capturePath(const std::string& fileName) {
    std::filesystem::path p(fileName);
    // Engine::exists() is tested before Engine::current() is used. With data folder "data",
    // "shots/a.png" becomes "data/shots/a.png"; with an empty folder the name is returned
    // unchanged.
    if (p.is_absolute() || !Engine::exists() || Engine::current().options().dataDir.empty())
        return fileName;
    return (std::filesystem::path(Engine::current().options().dataDir) / p).string();
}

void Screen::captureScreenshot(const std::string& fileName) {
    RenderSystem* rs = RenderSystem::find();
    if (!rs) {
        Log::warning("no renderer: screenshot " + fileName + " not taken");
        return;
    }
    rs->requestScreenshot(capturePath(fileName));
}

}  // namespace nitro
