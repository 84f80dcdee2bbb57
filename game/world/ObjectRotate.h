#pragma once
// Turns a displayed object by itself, or under a finger dragging sideways.

#include "scene/Component.h"

namespace nitro {

template <class T>
class Describe;

class ObjectRotate : public Behaviour {
  public:
    float speed = 20;  // idle spin, degrees per second about the object's own vertical axis
    float xMinLimit = -360, xMaxLimit = 360;
    float x = 0;  // dragged angle about the world vertical axis

    static void describe(Describe<ObjectRotate>& d);
    void update() override;
    static float ClampXAngle(float angle, float min, float max);
    void rotateRight();
    void rotateLeft();
};

}  // namespace nitro
