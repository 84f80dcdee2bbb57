#pragma once
// Writes each lifecycle hook it receives to the log ("<label>: start"), and can spawn copies of
// a template and destroy itself after a while: a probe for checking scene data and the frame.

#include <memory>
#include <string>

#include "scene/Component.h"
#include "scene/Describe.h"
#include "scene/Prefab.h"

namespace nitro {

class LifecycleLogger : public Behaviour {
  public:
    std::string label;
    std::shared_ptr<Prefab> spawn;  // copied every spawnEvery seconds, if set
    float spawnEvery = 1.0f;
    float destroyAfter = -1.0f;  // seconds; negative: never
    bool logEveryFrame = false;  // also log update and late update (noisy)

    static void describe(Describe<LifecycleLogger>& d);

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;
    void Spawn();

  private:
    void note(const char* hook);
    int spawned_ = 0;
};

}  // namespace nitro
