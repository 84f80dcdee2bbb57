#pragma once
// Moves a camera rig along its own forward axis and switches between two fixed views by
// keyboard (preview scenes).

#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

template <class T>
class Describe;

class CameraMove : public Behaviour {
  public:
    float moveSpeed = 0;  // units per second along the rig's forward axis
    Ref<GameObject> mainCamera;

    static void describe(Describe<CameraMove>& d);
    void start() override;
    void fixedUpdate() override;
    void MoveObj();
    void ChangeView01();
    void ChangeView02();
};

}  // namespace nitro
