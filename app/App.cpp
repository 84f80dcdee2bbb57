#include "App.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "CommandLine.h"
#include "Startup.h"
#include "core/Log.h"
#include "core/Text.h"
#include "game/core/RacerGame.h"
#include "game/golf/GolfGame.h"
#include "input/AutomationScript.h"
#include "input/Input.h"
#include "input/ScriptPlayer.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/RaycastHit.h"
#include "render/Camera.h"
#include "render/RenderSystem.h"
#include "scene/DataNode.h"
#include "scene/Engine.h"
#include "ui/PressPoint.h"

namespace nitro {

namespace {

std::string assetDir() {
    if (const char* env = std::getenv("NITROLANE_ASSET_DIR"); env && *env) return env;
    return NITRO_ASSET_DIR;
}

// The build's packed meshes; NITROLANE_PACKED_DIR names others, or none when it is empty.
std::string packedDir() {
    if (const char* env = std::getenv("NITROLANE_PACKED_DIR")) return env;
    return NITRO_PACKED_DIR;
}

class LogFile {
  public:
    bool open(const std::string& path) {
        out_.open(path, std::ios::out | std::ios::trunc);
        if (!out_) return false;
        id_ = Log::addSink([this](LogLevel, std::string_view line) {
            out_ << line << '\n';
            out_.flush();
        });
        return true;
    }
    ~LogFile() {
        if (id_) Log::removeSink(id_);
    }

  private:
    std::ofstream out_;
    int id_ = 0;
};

// The screen point where a press on the active object `name` lands (an interface element's
// centre, or where a camera sees a 3D object). The ray through a 3D object's point should meet
// its own collider; if something else is in the way the press still goes there, with a warning.
std::optional<Vec2> locate(const std::string& name, std::string& why) {
    auto at = pressPointOf(name, why);
    if (!at) return std::nullopt;
    if (!at->camera) return at->screen;
    RaycastHit hit;
    Ray ray = at->camera->screenPointToRay(at->screen);
    if (!Physics::raycast(ray, hit, Physics::kInfinity, LayerMask(at->camera->cullingMask.value)) ||
        !hit.gameObject().transform().isChildOf(at->object->transform()))
        Log::warning("script: a press on \"" + name + "\" does not reach its collider first");
    return at->screen;
}

// Logs the error that ended the run; its exit status: 3 for bad data, 1 for anything else.
int failureStatus(const std::exception& e) {
    if (dynamic_cast<const DataError*>(&e)) {
        Log::error(e.what());
        return 3;
    }
    Log::error(std::string("unexpected failure: ") + e.what());
    return 1;
}

// Keeps the console's per-frame lines as they were before the run changed them.
struct VerboseConsole {
    bool was = Log::consoleVerbose();
    ~VerboseConsole() { Log::setConsoleVerbose(was); }
};

}  // namespace

struct App::Run {
    using Clock = std::chrono::steady_clock;
    CommandLine cl;
    LogFile logFile;
    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;
    // Declared after the engine, so the console is restored before the engine goes.
    std::optional<VerboseConsole> restoreVerbose;
    float fixedDt = 1.0f / 60;
    bool windowed = false;
    Clock::time_point last;
    long frame = 0;
    size_t peakObjects = 0;
    bool captured = false;
};

App::App() = default;
App::~App() = default;

bool App::windowed() const { return run_ && run_->windowed; }

std::optional<int> App::start(const std::vector<std::string>& args) {
    run_ = std::make_unique<Run>();
    Run& r = *run_;
    CommandLine& cl = r.cl;
    try {
        cl = CommandLine::parse(args);
    } catch (const CommandLineError& e) {
        std::fprintf(stderr, "error: %s\n%s\n", printable(e.what()).c_str(),
                     CommandLine::usage().c_str());
        return 2;
    }
    if (cl.help) {
        std::printf("%s\n", CommandLine::usage().c_str());
        return 0;
    }

    if (cl.logFile && !r.logFile.open(*cl.logFile)) {
        std::fprintf(stderr, "error: cannot write the log file %s\n",
                     printable(*cl.logFile).c_str());
        return 2;
    }

    std::optional<AutomationScript> script;
    if (cl.script) {
        try {
            script = AutomationScript::load(*cl.script);
        } catch (const ScriptError& e) {
            Log::error(e.what());
            return 2;
        }
    }

    std::string dataDir = cl.dataDir.value_or(defaultDataDir());
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec || !std::filesystem::is_directory(dataDir)) {
        Log::error("cannot use the data folder " + dataDir + ": " + ec.message());
        return 1;
    }

    // The game's data starts from its build file: without it there are no scenes or layers.
    if (!std::filesystem::is_regular_file(std::filesystem::path(assetDir()) / "build.json")) {
        Log::error("build.json: missing from the asset folder " + assetDir());
        return 3;
    }

    try {
        StartOptions options;
        options.engine = {.assetDir = assetDir(),
                          .dataDir = dataDir,
                          .headless = cl.headless,
                          .packedDir = packedDir()};
        options.seed = cl.seed.value_or(
            static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        options.systems.render.headless = cl.headless;
        if (cl.screen) {
            options.systems.render.width = cl.screen->width;
            options.systems.render.height = cl.screen->height;
        }
        // Offline, as a phone without a connection: no store, no advertisement.
        options.systems.services.offline = cl.offline;
        // The racer first: its splash is where a run starts without --scene.
        const std::vector<Game> games{racerGame(), golfGame()};
        r.engine = startEngine(options, games);
        Engine& engine = *r.engine;
        r.render = RenderSystem::find(engine);

        if (script) {
            auto* input = engine.findSystem<InputSystem>();
            auto player = std::make_shared<ScriptPlayer>(
                std::move(*script), locate,
                [](const std::string& file) {
                    if (RenderSystem* rs = RenderSystem::find()) rs->requestScreenshot(file);
                },
                [](const std::string& name) {
                    std::string why;
                    auto at = pressPointOf(name, why, false);
                    return at && !at->covered;
                });
            input->addBackend(player);
        }

        std::string first = cl.scene ? *cl.scene : firstScene(engine, games);
        if (first.empty()) {
            Log::error("build.json: lists no scenes");
            return 3;
        }
        try {
            engine.loadSceneNow(first);
        } catch (const DataError& e) {
            Log::error(e.what());
            return 3;
        }
    } catch (const std::exception& e) {
        return failureStatus(e);
    }

    // Headless runs use a fixed frame time; a window runs on the clock (paced by vsync).
    r.fixedDt = 1.0f / static_cast<float>(cl.fps);
    r.windowed = r.render && r.render->hasWindow();
    // A player's terminal gets no per-frame lines; a --log file and headless output keep
    // every line.
    r.restoreVerbose.emplace();
    if (r.windowed) Log::setConsoleVerbose(false);
    r.last = Run::Clock::now();
    return std::nullopt;
}

bool App::frame() {
    if (!run_ || !run_->engine || failed_) return false;
    Run& r = *run_;
    const CommandLine& cl = r.cl;
    Engine& engine = *r.engine;
    try {
        if (cl.frames && r.frame >= *cl.frames) return false;
        if (cl.seconds && engine.time().unscaledTime + 1e-9 >= *cl.seconds) return false;
        if (r.render && !r.render->pumpEvents()) return false;
        float dt = r.fixedDt;
        if (r.windowed) {
            auto now = Run::Clock::now();
            dt = std::chrono::duration<float>(now - r.last).count();
            r.last = now;
            if (r.frame == 0) dt = r.fixedDt;
        }
        // Capture the last frame of a run whose length is known.
        bool lastFrame = (cl.frames && r.frame + 1 >= *cl.frames) ||
                         (cl.seconds && engine.time().unscaledTime + dt + 1e-9 >= *cl.seconds);
        if (cl.screenshot && lastFrame && r.render) {
            r.render->requestScreenshot(*cl.screenshot);
            r.captured = true;
        }
        engine.frame(dt);
        ++r.frame;
        r.peakObjects = std::max(r.peakObjects, engine.scene().objectCount());
        return !engine.quitRequested();
    } catch (const std::exception& e) {
        failed_ = failureStatus(e);
    }
    return false;
}

int App::finish() {
    if (!run_ || !run_->engine) return failed_.value_or(1);
    Run& r = *run_;
    int code = failed_.value_or(0);
    if (!failed_) {
        try {
            Engine& engine = *r.engine;
            Log::info(str("run ended after ", r.frame, " frames, ",
                          static_cast<float>(engine.time().unscaledTime), " s; at most ",
                          r.peakObjects, " live objects"));
            const auto& shot = r.cl.screenshot;
            if (shot && r.render && (!r.captured || r.render->screenshotPending()))
                r.render->saveScreenshotNow(*shot);
            code = engine.quitRequested() ? engine.exitCode() : 0;
            // A run asked for pictures that are not there has failed (each was logged).
            if (code == 0 && r.render && r.render->failedScreenshots() > 0) code = 1;
        } catch (const std::exception& e) {
            code = failureStatus(e);
        }
    }
    run_.reset();
    return code;
}

int runApp(const std::vector<std::string>& args) {
    App app;
    if (auto code = app.start(args)) return *code;
    while (app.frame()) {
    }
    return app.finish();
}

}  // namespace nitro
