#include "support/GameTestEngine.h"

#include <cmath>
#include <filesystem>

#include "EngineTypes.h"
#include "core/Random.h"
#include "game/core/RacerGame.h"
#include "render/Camera.h"
#include "render/RenderSystem.h"
#include "scene/GameObject.h"
#include "services/GameServices.h"
#include "services/ServicesSystem.h"
#include "support/TestEngine.h"
#include "tween/Tween.h"

namespace nitro::test {

GameTestEngine::GameTestEngine(GameTestOptions options) : options_(std::move(options)) {
    registerEngineTypes();
    registerRacerTypes();
    resetRacerStatics();
    GameServices::reset();
    Time::state() = TimeState{};
    dataDir_ = options_.dataDir;
    if (dataDir_.empty()) {
        dataDir_ = makeTempDir("game");
        ownDir_ = true;
    }
    Random::seed(options_.seed);
    EngineOptions eo;
    eo.assetDir = options_.assetDir;
    eo.dataDir = dataDir_;
    eo.headless = true;
    engine_ = std::make_unique<Engine>(eo);
    RenderOptions ro = RenderSystem::defaultOptions();
    ro.headless = true;
    RenderSystem::setDefaultOptions(ro);
    // Tests sign in to the game services themselves when they need a player.
    ServicesSystem::setSignInAtStart(false);
    installEngineSystems(*engine_);
}

GameTestEngine::~GameTestEngine() {
    engine_.reset();
    resetRacerStatics();
    GameServices::reset();
    if (ownDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

InputFeed& GameTestEngine::input() { return engine_->findSystem<InputSystem>()->feed(); }

void GameTestEngine::load(const std::string& scene) { engine_->loadSceneNow(scene); }

void GameTestEngine::frames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame(options_.frameTime);
}

void GameTestEngine::seconds(float s) {
    frames(static_cast<int>(std::ceil(s / options_.frameTime - 1e-4f)));
}

std::optional<Vec2> GameTestEngine::pointOf(const std::string& name) {
    RenderSystem* rs = RenderSystem::find(*engine_);
    if (!rs) return std::nullopt;
    auto at = rs->screenPointOf(name);
    if (!at) return std::nullopt;
    return at->screen;
}

bool GameTestEngine::press(const std::string& name) {
    auto p = pointOf(name);
    if (!p) return false;
    input().pointerDown(*p);
    frames(1);
    return true;
}

bool GameTestEngine::release(const std::string& name) {
    auto p = pointOf(name);
    if (!p) return false;
    input().pointerMove(*p);
    input().pointerUp(*p);
    frames(1);
    return true;
}

bool GameTestEngine::tap(const std::string& name) { return press(name) && release(name); }

}  // namespace nitro::test
