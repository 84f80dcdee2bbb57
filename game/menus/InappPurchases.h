#pragma once
// The coin-pack screen: "buy1", "buy2" and "buy3" buy the packs "COINS 2000", "COINS 10000" and
// "COINS 50000" through the glue's purchases; "BACK" returns to the item shop. Buttons act on
// release, hit by a ray from the interface camera.

#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class Camera;
class TestScript;
template <class T>
class Describe;

class InappPurchases : public Behaviour {
  public:
    Ref<TestScript> _controller;
    Ref<GameObject> storeMenu;
    Ref<Camera> uiCamera;

    static void describe(Describe<InappPurchases>& d);

    void update() override;
    void MouseUp(Vec3 position);
};

}  // namespace nitro
