#pragma once
// A headless engine for tests: fixed frame time, fixed seed, a private data folder, and the
// real assets unless a test points elsewhere.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "scene/Engine.h"

namespace nitro::test {

struct TestEngineOptions {
    std::string assetDir = NITRO_TEST_ASSET_DIR;
    // The build's packed meshes, used where they match the asset folder's files.
    std::string packedDir = NITRO_TEST_PACKED_DIR;
    float frameTime = 1.0f / 60.0f;
    uint64_t seed = 1;
    // Adds the systems a test needs (physics, tweens...); none by default.
    std::function<void(Engine&)> install;
};

class TestEngine {
  public:
    explicit TestEngine(TestEngineOptions options = {});
    ~TestEngine();

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    const std::string& dataDir() const { return dataDir_; }

    // Runs frames of the fixed frame time.
    void frames(int n);
    // Runs frames until at least `seconds` of unscaled time have passed.
    void seconds(float seconds);
    float frameTime() const { return options_.frameTime; }

  private:
    TestEngineOptions options_;
    std::string dataDir_;
    std::unique_ptr<Engine> engine_;
};

// A fresh empty folder under the build tree, removed by the caller when done.
std::string makeTempDir(const std::string& prefix);

// Writes `text` to `rel` under the folder `dir`, making the folders on the way.
void writeFile(const std::string& dir, const std::string& rel, const std::string& text);

// The whole text of a file ("" if it cannot be read).
std::string readFile(const std::string& path);

}  // namespace nitro::test
