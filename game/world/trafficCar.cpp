/*
 * Moves the car along its own forward axis and turns its wheels from two separate rates, speed and
 * wheelTurnSpeed, which update reads afresh each frame. driveAt and StopCar change those rates, so
 * the next update shows the change. The collision and visibility callbacks end the car's life.
 */
#include "game/world/trafficCar.h"

#include "game/bike/playerBIKEControl.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/Rigidbody.h"
#include "scene/Describe.h"
#include "scene/Engine.h"

namespace nitro {

void trafficCar::describe(Describe<trafficCar>& d) {
    d.field("speed", &trafficCar::speed)
        .field("wheelObjs", &trafficCar::wheelObjs)
        .field("wheelTurnSpeed", &trafficCar::wheelTurnSpeed)
        .method("StopCar", &trafficCar::StopCar);
}

void trafficCar::start() {
    thisTrans = &transform();
    Rigidbody* rb = gameObject().getComponent<Rigidbody>();
    if (!rb) rb = gameObject().addComponent<Rigidbody>();
    // With position and rotation frozen, physics does not push the car; it moves only through the
    // transform in update.
    rb->setConstraints(RigidbodyConstraints::FreezeAll);
}

void trafficCar::update() {
    const float dt = Time::deltaTime();
    transform().translate(Vec3::forward() * (speed * dt), Space::Self);
    for (auto& w : wheelObjs)
        if (w) w->rotate(Vec3::right(), 2 * wheelTurnSpeed * dt, Space::Self);
}

void trafficCar::onCollisionEnter(Collision& collision) {
    if (collision.collider().tag().find("traffic") != std::string::npos) destroy(gameObject());
}

void trafficCar::onBecameInvisible() {
    if (playerBIKEControl::thisPosition.z > transform().position().z) destroy(gameObject(), 1.0f);
}

void trafficCar::driveAt(float newSpeed) {
    // Must come before speed is overwritten: going from 10 to 20 doubles a wheel rate of 360 to
    // 720. The test for 0 avoids a division by zero.
    if (speed != 0) wheelTurnSpeed *= newSpeed / speed;
    speed = newSpeed;
}

void trafficCar::StopCar() {
    speed = 0;
    wheelTurnSpeed = 0;
}

}  // namespace nitro
