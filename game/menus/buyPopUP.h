#pragma once
// The bike purchase confirmation: "YES" spends the price and records the bike as owned.

#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class Camera;
class TextMesh;
template <class T>
class Describe;

class buyPopUP : public Behaviour {
  public:
    static inline int BIKECost = 0;  // set by the garage before it shows the popup
    static void resetStatics() { BIKECost = 0; }

    Ref<TextMesh> costText;
    Ref<GameObject> BIKESelectionMenu;
    Ref<Camera> uiCamera;

    static void describe(Describe<buyPopUP>& d);
    void onEnable() override;
    void update() override;
    void MouseUp(Vec3 position);
};

}  // namespace nitro
