#pragma once
// A headless engine started as the executable starts it (startEngine), with a game (the racer
// unless a test names others) and the real assets: what game tests drive. Fixed frame time, fixed
// seed, a private data folder, no sign-in at start, and every shared static of the games back at
// its start value before and after.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game.h"
#include "core/Math.h"
#include "input/Input.h"
#include "scene/Engine.h"

namespace nitro::test {

// The games of a test that names none: the motorbike game and the golf game, as the
// executable runs them (tests/support/DefaultTestGames.cpp, linked by the racer's tests; the
// golf library's own tests name the golf game alone and link no racer code).
std::vector<Game> defaultTestGames();

struct GameTestOptions {
    std::string assetDir = NITRO_TEST_ASSET_DIR;
    // The build's packed meshes, used where they match the asset folder's files.
    std::string packedDir = NITRO_TEST_PACKED_DIR;
    float frameTime = 1.0f / 60.0f;
    uint64_t seed = 1;
    // Data folder; empty makes a fresh one that goes away with the engine.
    std::string dataDir;
    std::vector<Game> games = defaultTestGames();
};

class GameTestEngine {
  public:
    explicit GameTestEngine(GameTestOptions options = {});
    ~GameTestEngine();

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    InputFeed& input();
    const std::string& dataDir() const { return dataDir_; }

    // Loads a scene now (throws DataError on bad data).
    void load(const std::string& scene);
    void frames(int n);
    void seconds(float s);
    float frameTime() const { return options_.frameTime; }

    // The screen point where a press on the active object `name` lands (see the automation
    // script's press), or nothing.
    std::optional<Vec2> pointOf(const std::string& name);
    // Pointer down on the object this frame, up next frame (runs two frames).
    bool tap(const std::string& name);
    bool press(const std::string& name);    // pointer down on it, one frame
    bool release(const std::string& name);  // pointer up on it, one frame
    // A pointer gesture in screen pixels: down at `from` for a frame, moved to `to` in even
    // steps over `seconds` (a frame each), up at `to` (not yet run).
    void drag(Vec2 from, Vec2 to, float seconds);

  private:
    GameTestOptions options_;
    std::string dataDir_;
    bool ownDir_ = false;
    std::unique_ptr<Engine> engine_;
};

}  // namespace nitro::test
