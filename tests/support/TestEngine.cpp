/*
 * Builds a headless engine over a private data folder and steps it by a fixed frame time. The
 * constructor registers the scene types, makes the folder and seeds the random generator before it
 * creates the engine, then runs the test's install hook. The file helpers also work without an
 * engine.
 */
#include "support/TestEngine.h"

#include <unistd.h>
#include <atomic>
#include <cmath>
#include <fstream>
#include <sstream>

#include "core/Random.h"
#include "scene/SceneTypes.h"

namespace nitro::test {

std::string makeTempDir(const std::string& prefix) {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test runs apart, the counter keeps calls within one run apart.
    auto dir = std::filesystem::path(NITRO_TEST_BINARY_DIR) / "test-data" /
               (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // A reused process id can lead to a folder left by an earlier run.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

void writeFile(const std::string& dir, const std::string& rel, const std::string& text) {
    auto p = std::filesystem::path(dir) / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TestEngine::TestEngine(TestEngineOptions options) : options_(std::move(options)) {
    registerSceneTypes();
    dataDir_ = makeTempDir("engine");
    Random::seed(options_.seed);
    EngineOptions eo;
    eo.assetDir = options_.assetDir;
    eo.dataDir = dataDir_;
    eo.headless = true;
    eo.packedDir = options_.packedDir;
    engine_ = std::make_unique<Engine>(eo);
    if (options_.install) options_.install(*engine_);
}

TestEngine::~TestEngine() {
    // Members outlive this body, so without the reset the engine would still exist while its data
    // folder is deleted.
    engine_.reset();
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void TestEngine::frames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame(options_.frameTime);
}

void TestEngine::seconds(float s) {
    // The small subtraction absorbs float rounding: 0.5 s at 1/60 gives 30 frames even if the
    // quotient lands just above 30, while 0.51 s (30.6) gives 31.
    int n = static_cast<int>(std::ceil(s / options_.frameTime - 1e-4f));
    frames(n);
}

}  // namespace nitro::test
