/*
 * Spins an object while the screen is untouched, and sets its yaw from an accumulated drag angle
 * while the first touch moves.
 */
#include "game/world/ObjectRotate.h"

#include <algorithm>

#include "input/Input.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"
#include "scene/Time.h"

namespace nitro {

void ObjectRotate::describe(Describe<ObjectRotate>& d) {
    d.field("speed", &ObjectRotate::speed)
        .field("xMinLimit", &ObjectRotate::xMinLimit)
        .field("xMaxLimit", &ObjectRotate::xMaxLimit)
        .method("rotateRight", &ObjectRotate::rotateRight)
        .method("rotateLeft", &ObjectRotate::rotateLeft);
}

// Takes off one full turn at most before clamping: with limits -360 and 360, 370 becomes 10
// instead of sticking at 360.
float ObjectRotate::ClampXAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void ObjectRotate::update() {
    if (Input::touchCount() == 0) {
        transform().rotate(Vec3::up(), speed * Time::deltaTime(), Space::Self);
        return;
    }
    // A finger that rests without moving holds the object still, since the idle spin is skipped as
    // well.
    if (Input::getTouch(0).phase != TouchPhase::Moved) return;
    // An axis value of 2 changes x by 2 * -250 * 0.007 = -3.5 degrees.
    x += Input::getAxis("Mouse X") * -250 * 0.007f;
    x = ClampXAngle(x, xMinLimit, xMaxLimit);
    transform().setRotation(Quat::euler(0, x, 0));
}

void ObjectRotate::rotateRight() { speed = -speed; }
void ObjectRotate::rotateLeft() {}

}  // namespace nitro
