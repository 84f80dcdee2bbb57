#pragma once
// The free-coins screen: shows its offer while active; "BACK" returns to the garage, "BACK1"
// to the main menu ("Download" does nothing). Buttons act on release, hit by a ray from the
// interface camera; every hit plays the click.

#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class Camera;
template <class T>
class Describe;

class freeCoinsADpromotion : public Behaviour {
  public:
    Ref<GameObject> freecoins;
    Ref<GameObject> BIKESelectionMenu;
    Ref<GameObject> mainmenu;
    Ref<Camera> uiCamera;

    static void describe(Describe<freeCoinsADpromotion>& d);

    void onEnable() override;
    void update() override;
    void MouseUp(Vec3 position);
};

}  // namespace nitro
