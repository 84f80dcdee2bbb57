#include "game/world/CameraMove.h"

#include "input/Input.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"
#include "scene/Time.h"

namespace nitro {

void CameraMove::describe(Describe<CameraMove>& d) {
    d.field("moveSpeed", &CameraMove::moveSpeed)
        .field("mainCamera", &CameraMove::mainCamera)
        .method("ChangeView01", &CameraMove::ChangeView01)
        .method("ChangeView02", &CameraMove::ChangeView02);
}

void CameraMove::start() {
    if (!mainCamera) return;
    mainCamera->transform().setLocalPosition({0, 0, 0});
    mainCamera->transform().setLocalRotation(Quat::euler(18, 180, 0));
}

// Runs in the physics step, where the frame time is the step: moveSpeed is per second whatever
// the frame rate (a smoothed frame time here would make it depend on the frame rate).
void CameraMove::MoveObj() {
    transform().translate(Vec3::forward() * (moveSpeed * Time::deltaTime()), Space::Self);
}

void CameraMove::fixedUpdate() {
    MoveObj();
    if (Input::getKeyDown(Key::A)) ChangeView01();
    if (Input::getKeyDown(Key::S)) ChangeView02();
}

void CameraMove::ChangeView01() {
    transform().setPosition({0, 2, 10});
    if (!mainCamera) return;
    mainCamera->transform().setLocalPosition({-8, 2, 0});
    mainCamera->transform().setLocalRotation(Quat::euler(14, 90, 0));
}

void CameraMove::ChangeView02() {
    transform().setPosition({0, 2, 10});
    if (mainCamera) {
        mainCamera->transform().setLocalPosition({0, 0, 0});
        mainCamera->transform().setLocalRotation(Quat::euler(19, 180, 0));
    }
    moveSpeed = -20;
}

}  // namespace nitro
