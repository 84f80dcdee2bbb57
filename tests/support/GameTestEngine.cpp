/*
 * Starts an engine for a test, feeds it input and time, and takes everything down again. Input
 * calls only fill the feed; the game reacts when frames() advances the engine, so the gestures
 * here alternate between the two. press, release and tap find their target by name through
 * pointOf.
 */
#include "support/GameTestEngine.h"

#include <cmath>
#include <filesystem>

#include "Startup.h"
#include "render/Camera.h"
#include "render/RenderSystem.h"
#include "scene/GameObject.h"
#include "support/TestEngine.h"
#include "ui/PressPoint.h"

namespace nitro::test {

GameTestEngine::GameTestEngine(GameTestOptions options) : options_(std::move(options)) {
    dataDir_ = options_.dataDir;
    if (dataDir_.empty()) {
        // Only a folder made here is deleted at the end; one named by the caller stays, so another
        // engine can start on the same data.
        dataDir_ = makeTempDir("game");
        ownDir_ = true;
    }
    StartOptions so;
    so.engine = {.assetDir = options_.assetDir,
                 .dataDir = dataDir_,
                 .headless = true,
                 .packedDir = options_.packedDir};
    so.seed = options_.seed;
    // Tests sign in to the game services themselves when they need a player.
    so.systems.services.signInAtStart = false;
    engine_ = startEngine(so, options_.games);
}

GameTestEngine::~GameTestEngine() {
    // The engine goes first, as its shutdown may still use the shared state and the data folder.
    engine_.reset();
    resetSharedState(options_.games);
    if (ownDir_) {
        // With an error code a failed delete is ignored; an exception leaving a destructor would
        // end the program.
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
    // Rounds up to whole frames. The small deduction keeps float error from adding one: 2.4 s at
    // 1/60 gives 144 frames, not 145.
    frames(static_cast<int>(std::ceil(s / options_.frameTime - 1e-4f)));
}

void GameTestEngine::drag(Vec2 from, Vec2 to, float seconds) {
    input().pointerDown(from);
    frames(1);
    // At least one step, so that even a drag of zero seconds reaches its end point.
    int steps = std::max(1, static_cast<int>(std::lround(seconds / options_.frameTime)));
    for (int i = 1; i <= steps; ++i) {
        input().pointerMove(from + (to - from) * (static_cast<float>(i) / steps));
        frames(1);
    }
    input().pointerUp(to);
}

std::optional<Vec2> GameTestEngine::pointOf(const std::string& name) {
    std::string why;
    auto at = pressPointOf(name, why);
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
    // Looked up again, since the object may have moved or gone since the press.
    auto p = pointOf(name);
    if (!p) return false;
    input().pointerMove(*p);
    input().pointerUp(*p);
    frames(1);
    return true;
}

bool GameTestEngine::tap(const std::string& name) { return press(name) && release(name); }

}  // namespace nitro::test
