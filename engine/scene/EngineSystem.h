#pragma once
// A module's part in the frame (physics, rendering, audio, input, tweens). Systems are called
// in the order they were added, at the frame steps named below.

namespace nitro {

class Engine;
class GameObject;

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void pollInput() {}          // step 1
    virtual void fixedStep(float dt) {}  // step 3, after the fixed-step hooks
    virtual void afterRoutines() {}      // step 6 (tweens)
    virtual void visibility() {}         // step 8
    virtual void render() {}             // step 9
    virtual void endOfFrame() {}         // step 9, after end-of-frame routines (capture)
    virtual void beforeSceneUnload() {}  // step 10, before the old scene goes
    virtual void afterSceneLoad() {}     // after a new scene has gone live
    virtual void endFrame() {}           // step 10, after destruction and loading
    // Step 10: a copy of a template was built ahead for the scene's pool (Scene::keepReady).
    // A system makes ready now what the copy's components will need when a copy goes live,
    // so that going live allocates nothing.
    virtual void keepReady(const GameObject& copy) {}
};

}  // namespace nitro
