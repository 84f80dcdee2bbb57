/*
 * Drives the loop of one engine and lets static calls such as Time and SceneManager reach it
 * through gCurrent. frame() sets that pointer, advances the clocks, takes the scene and the
 * systems through their steps and puts the old pointer back. Scene requests only record a name or
 * start a read; the switch comes late in frame(), after updates, rendering and deferred
 * destruction. Both kinds of request end in switchTo(), which compiles the new scene before it
 * unloads the old one.
 */
#include "scene/Engine.h"

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "core/Log.h"
#include "core/Platform.h"
#include "core/Text.h"
#include "scene/DataNode.h"
#include "scene/LayerMask.h"
#include "scene/Prefab.h"

namespace nitro {

namespace {
// The engine that static calls act on. Each engine remembers the one it displaced, so nested
// engines must be destroyed in reverse order of creation.
Engine* gCurrent = nullptr;
TimeState gFallbackTime;
}  // namespace

TimeState& Time::state() { return gCurrent ? gCurrent->time() : gFallbackTime; }
float Time::deltaTime() {
    // Inside a fixed step this gives the step's length, so movement code can be shared by both
    // kinds of hook.
    const TimeState& t = state();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::smoothDeltaTime() { return state().smoothDeltaTime; }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
float Time::time() {
    const TimeState& t = state();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
double Time::timeAsDouble() {
    const TimeState& t = state();
    return t.inFixedStep ? t.fixedTime : t.time;
}
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
float Time::timeScale() { return state().timeScale; }
// Negative values and NaN both fail the comparison and become 0, so scaled time cannot run
// backwards.
void Time::setTimeScale(float s) { state().timeScale = s > 0 ? s : 0; }
uint64_t Time::frameCount() { return state().frameCount; }
int Time::targetFrameRate() { return state().targetFrameRate; }
void Time::setTargetFrameRate(int fps) { state().targetFrameRate = fps; }

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      assets_(options_.assetDir, options_.packedDir),
      previous_(gCurrent) {
    // Set before the scene is made and the build is read, so that code they call can already use
    // current().
    gCurrent = this;
    scene_ = std::make_unique<Scene>(*this);
    try {
        loadBuild();
    } catch (...) {
        // No destructor runs for an engine whose constructor failed: nothing may still point
        // at it.
        gCurrent = previous_;
        throw;
    }
}

Engine::~Engine() {
    gCurrent = this;
    for (auto& s : systems_) s->beforeSceneUnload();
    // Callbacks go before the scene whose objects they may refer to.
    routines_.clear();
    timers_.clear();
    scene_.reset();
    // Last added first: a system may lean on the ones installed before it until it is gone.
    while (!systems_.empty()) {
        std::unique_ptr<EngineSystem> last = std::move(systems_.back());
        systems_.pop_back();
        ++systemsGeneration_;  // gone for everyone asking, itself included
        last.reset();
    }
    assets_.clear();
    gCurrent = previous_;
}

Engine& Engine::current() {
    NITRO_ASSERT(gCurrent, "no engine is running");
    return *gCurrent;
}

bool Engine::exists() { return gCurrent != nullptr; }

void Engine::addSystem(std::unique_ptr<EngineSystem> system) {
    systems_.push_back(std::move(system));
    ++systemsGeneration_;
}

size_t Engine::nextSystemKind() {
    // Hands out 0, 1, 2 and so on, one for each type asked of findSystem. Types numbered
    // kKeptSystems (32) or higher are searched for on each call, not kept.
    static std::atomic<size_t> next{0};
    return next++;
}

namespace {
// The physics modules read their own settings when they are installed; a program built
// without them (a tool, a test of another module) still reads the project's build.json.
const std::vector<std::string>& buildKeys() {
    static const std::vector<std::string> keys = {"scenes", "layers", "comment", "physics",
                                                  "physics2d"};
    return keys;
}
}  // namespace

void Engine::loadBuild() {
    std::string path = assets_.fullPath("build.json");
    // A missing file is no error: the scene list stays empty and the layer names stay as they
    // were.
    if (options_.assetDir.empty() || !std::filesystem::exists(path)) return;
    auto doc = loadDataFile(path, "build.json");
    const DataNode& root = doc->root;
    if (!root.isObject()) throw DataError("build.json", "", "expected an object");
    for (auto& [key, value] : root.members())
        if (std::find(buildKeys().begin(), buildKeys().end(), key) == buildKeys().end()) {
            std::string known;
            for (auto& k : buildKeys()) known += (known.empty() ? "" : ", ") + k;
            throw DataError("build.json", value.path(),
                            "unknown key \"" + key + "\" (known: " + known + ")");
        }
    if (const DataNode* scenes = root.find("scenes")) {
        if (!scenes->isArray())
            throw DataError("build.json", scenes->path(), "expected a list of scene names");
        for (auto& s : scenes->items()) {
            if (!s.isString()) throw DataError("build.json", s.path(), "expected a scene name");
            buildScenes_.push_back(s.asString());
        }
    }
    if (const DataNode* layers = root.find("layers")) {
        if (!layers->isArray())
            throw DataError("build.json", layers->path(), "expected a list of layer names");
        std::vector<std::string> names;
        for (auto& l : layers->items()) {
            if (!l.isString()) throw DataError("build.json", l.path(), "expected a layer name");
            names.push_back(l.asString());
        }
        // readLayerMask resolves names through LayerMask, so they are set here, before this engine
        // compiles a scene.
        LayerMask::setNames(std::move(names));
    }
}

int Engine::buildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < buildScenes_.size(); ++i)
        if (buildScenes_[i] == name) return static_cast<int>(i);
    return -1;
}

static std::string sceneFile(const std::string& name) { return "scenes/" + name + ".json"; }

void Engine::loadSceneNow(const std::string& name) {
    std::string rel = sceneFile(name);
    std::string full = assets_.fullPath(rel);
    if (!std::filesystem::exists(full)) throw DataError(rel, "", "no scene named \"" + name + "\"");
    switchTo(name, loadDataFile(full, rel));
}

void Engine::switchTo(const std::string& name, const std::shared_ptr<const DataDocument>& doc) {
    Engine* prev = gCurrent;
    gCurrent = this;
    // Compile first: a scene with unknown types, fields or paths fails before the old one goes.
    auto compiled = Prefab::compileScene(assets_, doc);
    // Systems are told while the old objects still exist, so that they can let go of them.
    for (auto& s : systems_) s->beforeSceneUnload();
    scene_->unloadNonPersistent();
    // Set before the load, so that code run while objects come to life sees the new name.
    activeScene_ = name;
    Prefab::loadScene(*scene_, assets_, compiled);
    Log::info("scene loaded: " + name);
    for (auto& s : systems_) s->afterSceneLoad();
    gCurrent = prev;
}

// A second request before the switch replaces the first.
void Engine::requestSceneLoad(const std::string& name) { pendingLoad_ = name; }

void Engine::requestSceneLoadAsync(const std::string& name) {
    std::string rel = sceneFile(name);
    std::string full = assets_.fullPath(rel);
    asyncName_ = name;
    // Asked for in frame 10, the scene is switched at the end of frame 11, however soon the read
    // is done.
    asyncFrame_ = time_.frameCount;
    // Without threads the file is read when the frame ends, in the same frame that a worker
    // would have handed it over.
    constexpr auto kPolicy = kHasThreads ? std::launch::async : std::launch::deferred;
    // The paths are captured by value because the worker outlives this call. Assigning over an
    // unfinished threaded read waits for it first, as futures from std::async do, and drops its
    // result.
    asyncLoad_ = std::async(kPolicy, [full, rel]() {
        if (!std::filesystem::exists(full))
            throw DataError(
                rel, "", "no scene named \"" + std::filesystem::path(rel).stem().string() + "\"");
        return loadDataFile(full, rel);
    });
}

void Engine::quit(int code) {
    // The first code stays: quit(0) followed by the quit(3) of a failed load still exits with 0.
    if (!quitRequested_) exitCode_ = code;
    quitRequested_ = true;
}

void Engine::frame(float realDelta) {
    Engine* prev = gCurrent;
    gCurrent = this;
    TimeState& t = time_;
    ++t.frameCount;
    if (realDelta < 0) realDelta = 0;
    t.unscaledDeltaTime = realDelta;
    t.unscaledTime += realDelta;
    // With the 1/3 s cap and a time scale of 0.5, a hitch of 1 s moves scaled time by 1/6 s, while
    // unscaled time takes the full second.
    float capped = std::min(realDelta, t.maximumDeltaTime);
    t.deltaTime = capped * t.timeScale;
    t.time += t.deltaTime;
    // The first frame has no history and seeds the average. After that a fifth of each new value
    // is blended in: 0.02 followed by a frame of 0.03 gives 0.022.
    t.smoothDeltaTime =
        t.frameCount == 1 ? t.deltaTime : t.smoothDeltaTime * 0.8f + t.deltaTime * 0.2f;

    // 1 input
    for (auto& s : systems_) s->pollInput();
    // 2 starts
    scene_->runStarts();
    // 3 fixed steps
    fixedAccumulator_ += t.deltaTime;
    // What is left over carries into the next frame: 0.05 s with steps of 0.02 runs two and keeps
    // 0.01. The tolerance lets a step run when rounding leaves the sum just short of it. The step
    // length must be above 0, or the loop never ends.
    const double fixed = t.fixedDeltaTime;
    while (fixedAccumulator_ + 1e-9 >= fixed) {
        fixedAccumulator_ -= fixed;
        t.fixedTime += fixed;
        t.inFixedStep = true;
        scene_->runFixedUpdate();
        for (auto& s : systems_) s->fixedStep(t.fixedDeltaTime);
        t.inFixedStep = false;
    }
    // 4 updates
    scene_->runUpdate();
    // 5 timed calls and routines
    timers_.run(t.time);
    routines_.runFrame();
    // 6 tweens
    for (auto& s : systems_) s->afterRoutines();
    // 7 late updates
    scene_->runLateUpdate();
    // 8 visibility
    for (auto& s : systems_) s->visibility();
    // 9 render, end of frame
    for (auto& s : systems_) s->render();
    routines_.runEndOfFrame();
    for (auto& s : systems_) s->endOfFrame();
    // 10 destruction and scene loads
    scene_->processDestroyQueue();
    // One copy built ahead a frame (Scene::keepReady); systems make ready what it will need.
    if (GameObject* copy = scene_->buildNextAhead()) {
        for (auto& s : systems_) s->keepReady(*copy);
        copy->visit(true, [](const GameObject& g) {
            for (const auto& c : g.components()) c->keepReady();
            return true;
        });
        // Handed to the pool only once systems and components have prepared it.
        scene_->keep(*copy);
    }
    try {
        if (pendingLoad_) {
            std::string name = *pendingLoad_;
            // Cleared before loading, so that a request made while the new scene comes up is kept
            // for the next frame and a failed load is not tried again.
            pendingLoad_.reset();
            loadSceneNow(name);
        } else if (asyncLoad_.valid() && t.frameCount > asyncFrame_) {
            // The file is read in the background during the frame after the request; the
            // switch happens at the end of that frame (waiting for the reader if it is late),
            // so runs at a fixed frame time stay deterministic.
            auto doc = asyncLoad_.get();
            switchTo(asyncName_, doc);
        }
    } catch (const DataError& e) {
        // Bad scene data ends the run with status 3 unless a quit came earlier; the endFrame hooks
        // below still run.
        Log::error(e.what());
        quit(3);
    }
    for (auto& s : systems_) s->endFrame();
    gCurrent = prev;
}

void SceneManager::loadScene(const std::string& name) { Engine::current().requestSceneLoad(name); }
void SceneManager::loadSceneAsync(const std::string& name) {
    Engine::current().requestSceneLoadAsync(name);
}
void SceneManager::reloadScene() {
    Engine::current().requestSceneLoad(Engine::current().activeSceneName());
}
const std::string& SceneManager::activeSceneName() { return Engine::current().activeSceneName(); }
int SceneManager::activeSceneBuildIndex() { return Engine::current().activeSceneIndex(); }

GameObject* instantiate(const Prefab& p) { return Engine::current().scene().instantiate(p); }
GameObject* instantiate(const Prefab& p, Vec3 pos, Quat rot) {
    return Engine::current().scene().instantiate(p, pos, rot);
}
GameObject* instantiate(GameObject& o, Vec3 pos, Quat rot) {
    return Engine::current().scene().instantiate(o, pos, rot);
}
// Destruction goes to the scene that owns the object, where instantiate uses the current engine's.
void destroy(GameObject& o, float delay) { o.scene().destroy(o, delay); }
void destroy(Component& c, float delay) { c.gameObject().scene().destroy(c, delay); }
void destroyImmediate(GameObject& o) { o.scene().destroyImmediate(o); }
void dontDestroyOnLoad(GameObject& o) { o.scene().dontDestroyOnLoad(o); }

}  // namespace nitro
