#include "App.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "CommandLine.h"
#include "EngineTypes.h"
#include "GameTypes.h"
#include "core/Log.h"
#include "core/Random.h"
#include "input/AutomationScript.h"
#include "input/Input.h"
#include "input/ScriptPlayer.h"
#include "scene/DataNode.h"
#include "scene/Engine.h"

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

}  // namespace

int runApp(const std::vector<std::string>& args) {
    CommandLine cl;
    try {
        cl = CommandLine::parse(args);
    } catch (const CommandLineError& e) {
        std::fprintf(stderr, "error: %s\n%s\n", e.what(), CommandLine::usage().c_str());
        return 2;
    }
    if (cl.help) {
        std::printf("%s\n", CommandLine::usage().c_str());
        return 0;
    }

    LogFile logFile;
    if (cl.logFile && !logFile.open(*cl.logFile)) {
        std::fprintf(stderr, "error: cannot write the log file %s\n", cl.logFile->c_str());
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

    try {
        registerEngineTypes();
        registerRacerTypes();
        Random::seed(cl.seed.value_or(static_cast<uint64_t>(
            std::chrono::steady_clock::now().time_since_epoch().count())));

        EngineOptions options;
        options.assetDir = assetDir();
        options.dataDir = dataDir;
        options.headless = cl.headless;
        Engine engine(options);
        installEngineSystems(engine);

        if (script) {
            auto* input = engine.findSystem<InputSystem>();
            auto player = std::make_shared<ScriptPlayer>(
                std::move(*script),
                [](const std::string& name, std::string& why) -> std::optional<Vec2> {
                    why = "no active object named \"" + name + "\"";
                    return std::nullopt;
                },
                [](const std::string&) {});
            input->addBackend(player);
        }

        std::string first;
        if (cl.scene) first = *cl.scene;
        else if (!engine.buildScenes().empty()) first = engine.buildScenes().front();
        else {
            Log::error("build.json lists no scenes");
            return 3;
        }
        try {
            engine.loadSceneNow(first);
        } catch (const DataError& e) {
            Log::error(e.what());
            return 3;
        }

        const float dt = 1.0f / static_cast<float>(cl.fps);
        long frame = 0;
        for (;;) {
            if (cl.frames && frame >= *cl.frames) break;
            if (cl.seconds && engine.time().unscaledTime + 1e-9 >= *cl.seconds) break;
            engine.frame(dt);
            ++frame;
            if (engine.quitRequested()) break;
        }
        return engine.quitRequested() ? engine.exitCode() : 0;
    } catch (const DataError& e) {
        Log::error(e.what());
        return 3;
    } catch (const std::exception& e) {
        Log::error(std::string("unexpected failure: ") + e.what());
        return 1;
    }
}

}  // namespace nitro
