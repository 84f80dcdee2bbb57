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

}  // namespace

int runApp(const std::vector<std::string>& args) {
    CommandLine cl;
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

    LogFile logFile;
    if (cl.logFile && !logFile.open(*cl.logFile)) {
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
        options.engine = {.assetDir = assetDir(), .dataDir = dataDir, .headless = cl.headless};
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
        std::unique_ptr<Engine> started = startEngine(options, games);
        Engine& engine = *started;
        RenderSystem* render = RenderSystem::find(engine);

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

        // Headless runs use a fixed frame time; a window runs on the clock (paced by vsync).
        const float fixedDt = 1.0f / static_cast<float>(cl.fps);
        const bool windowed = render && render->hasWindow();
        // A player's terminal gets no per-frame lines; a --log file and headless output keep
        // every line.
        struct VerboseConsole {
            bool was = Log::consoleVerbose();
            ~VerboseConsole() { Log::setConsoleVerbose(was); }
        } restoreVerbose;
        if (windowed) Log::setConsoleVerbose(false);
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        long frame = 0;
        size_t peakObjects = 0;
        bool captured = false;
        for (;;) {
            if (cl.frames && frame >= *cl.frames) break;
            if (cl.seconds && engine.time().unscaledTime + 1e-9 >= *cl.seconds) break;
            if (render && !render->pumpEvents()) break;
            float dt = fixedDt;
            if (windowed) {
                auto now = Clock::now();
                dt = std::chrono::duration<float>(now - last).count();
                last = now;
                if (frame == 0) dt = fixedDt;
            }
            // Capture the last frame of a run whose length is known.
            bool lastFrame = (cl.frames && frame + 1 >= *cl.frames) ||
                             (cl.seconds && engine.time().unscaledTime + dt + 1e-9 >= *cl.seconds);
            if (cl.screenshot && lastFrame && render) {
                render->requestScreenshot(*cl.screenshot);
                captured = true;
            }
            engine.frame(dt);
            ++frame;
            peakObjects = std::max(peakObjects, engine.scene().objectCount());
            if (engine.quitRequested()) break;
        }
        Log::info(str("run ended after ", frame, " frames, ",
                      static_cast<float>(engine.time().unscaledTime), " s; at most ", peakObjects,
                      " live objects"));
        if (cl.screenshot && render && (!captured || render->screenshotPending()))
            render->saveScreenshotNow(*cl.screenshot);
        int code = engine.quitRequested() ? engine.exitCode() : 0;
        // A run asked for pictures that are not there has failed (each was logged).
        if (code == 0 && render && render->failedScreenshots() > 0) code = 1;
        return code;
    } catch (const DataError& e) {
        Log::error(e.what());
        return 3;
    } catch (const std::exception& e) {
        Log::error(std::string("unexpected failure: ") + e.what());
        return 1;
    }
}

}  // namespace nitro
