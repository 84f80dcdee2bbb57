#pragma once
// The engine: one per process while it runs (tests make one per test). It owns the scene,
// the time, timed calls, routines, assets and the systems of the other modules, and runs the
// frame in this order:
//
//   1  input poll
//   2  start for behaviours that have not started
//   3  fixed steps (0.02 s each, accumulated from scaled time): fixed-step hooks, physics
//      step, then the buffered contact events
//   4  update hooks
//   5  timed calls and stepwise routines
//   6  tweens
//   7  late update hooks
//   8  visibility (became visible / invisible)
//   9  render; end-of-frame routines; screenshots
//  10  deferred destruction; a requested scene load happens here
//
// Frame time is scaled and capped at maximumDeltaTime (1/3 s). Time scale 0 stops scaled
// time, fixed steps, timed calls and tweens, but not update hooks.

#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scene/Asset.h"
#include "scene/EngineSystem.h"
#include "scene/Routine.h"
#include "scene/Scene.h"
#include "scene/Time.h"
#include "scene/TimedCalls.h"

namespace nitro {

class Prefab;
struct DataDocument;

struct EngineOptions {
    std::string assetDir;  // the folder holding build.json, scenes/ and templates/
    std::string dataDir;   // settings store, screenshots, shared files
    bool headless = true;
    // The build's packed forms of asset files (mesh descriptions), mirroring assetDir; each is
    // used only while it matches its source. "" for none: everything is read from assetDir.
    std::string packedDir;
};

class Engine {
  public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    const EngineOptions& options() const { return options_; }
    Scene& scene() { return *scene_; }
    TimedCalls& timers() { return timers_; }
    RoutineScheduler& routines() { return routines_; }
    AssetCache& assets() { return assets_; }
    TimeState& time() { return time_; }

    void addSystem(std::unique_ptr<EngineSystem> system);
    // The first installed system that is a T, or null. Modules ask for theirs several times a
    // frame (Screen::width, Input), so the answer is kept per type until the systems change.
    // Main thread only, like the rest of the engine.
    template <class T>
    T* findSystem() const {
        static const size_t kind = nextSystemKind();
        if (kind < kKeptSystems && kept_[kind].generation == systemsGeneration_)
            return static_cast<T*>(kept_[kind].system);
        T* found = nullptr;
        for (auto& s : systems_) {
            found = dynamic_cast<T*>(s.get());
            if (found) break;
        }
        if (kind < kKeptSystems) kept_[kind] = {found, systemsGeneration_};
        return found;
    }

    // ---- scenes ----
    // build.json holds "scenes", "layers", a "comment" and the settings of the physics
    // modules ("physics", "physics2d"), which those modules read when they are installed. Any
    // other key is an error.
    // Scene names in build order, from assets/build.json.
    const std::vector<std::string>& buildScenes() const { return buildScenes_; }
    int buildIndexOf(std::string_view name) const;
    // Loads at once (between frames, or before the first). Throws DataError on bad data.
    void loadSceneNow(const std::string& name);
    // Loads at the end of this frame.
    void requestSceneLoad(const std::string& name);
    // Reads the scene file on a worker thread; switches at the end of the next frame.
    void requestSceneLoadAsync(const std::string& name);
    bool sceneLoadPending() const { return pendingLoad_.has_value() || asyncLoad_.valid(); }
    const std::string& activeSceneName() const { return activeScene_; }
    int activeSceneIndex() const { return buildIndexOf(activeScene_); }

    // ---- the frame ----
    // Runs one frame of `realDelta` seconds of unscaled time.
    void frame(float realDelta);
    // Ends the run after this frame with the given exit status.
    void quit(int exitCode = 0);
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

  private:
    void loadBuild();
    void switchTo(const std::string& name, const std::shared_ptr<const DataDocument>& doc);

    EngineOptions options_;
    AssetCache assets_;
    TimeState time_;
    TimedCalls timers_;
    RoutineScheduler routines_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    // findSystem's answers, by a number each type asking gets; valid while the generation is
    // the systems' (it moves on whenever one comes or goes).
    static constexpr size_t kKeptSystems = 32;
    static size_t nextSystemKind();
    struct KeptSystem {
        void* system = nullptr;
        uint64_t generation = 0;
    };
    mutable KeptSystem kept_[kKeptSystems];
    uint64_t systemsGeneration_ = 1;
    std::vector<std::string> buildScenes_;
    std::string activeScene_;
    std::optional<std::string> pendingLoad_;
    std::future<std::shared_ptr<const DataDocument>> asyncLoad_;
    std::string asyncName_;
    uint64_t asyncFrame_ = 0;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    Engine* previous_ = nullptr;
};

// Scene loading as behaviours ask for it.
class SceneManager {
  public:
    static void loadScene(const std::string& name);       // at the end of the frame
    static void loadSceneAsync(const std::string& name);  // in the background
    static void reloadScene();
    static const std::string& activeSceneName();
    static int activeSceneBuildIndex();
};

// Object creation and destruction on the current engine's scene.
GameObject* instantiate(const Prefab& prefab);
GameObject* instantiate(const Prefab& prefab, Vec3 position, Quat rotation);
GameObject* instantiate(GameObject& original, Vec3 position, Quat rotation);
void destroy(GameObject& object, float delay = 0);
void destroy(Component& component, float delay = 0);
void destroyImmediate(GameObject& object);
void dontDestroyOnLoad(GameObject& object);

}  // namespace nitro
