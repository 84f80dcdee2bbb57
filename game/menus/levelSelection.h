#pragma once
// The level selection: a level button records the gameplay scene to load and the run's
// environment, then hands over to the loading screen.

#include <string>

#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class Camera;
template <class T>
class Describe;

class levelSelection : public Behaviour {
  public:
    static inline std::string levelName;  // read by the loading screen
    static void resetStatics() { levelName.clear(); }

    Ref<GameObject> hit;
    Ref<Camera> uiCamera;
    Ref<GameObject> BIKESelection;
    Ref<GameObject> LadingSpin;

    static void describe(Describe<levelSelection>& d);

    void update() override;
    void MouseDown(Vec3 position);
    void MouseUp(Vec3 position);
};

}  // namespace nitro
