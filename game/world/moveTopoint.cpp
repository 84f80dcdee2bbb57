/*
 * Turns a mouse release into a target by casting a ray from the main camera, and places the object
 * between the start marker and that target on each update. The canUpdate flag links the steps: a
 * hit sets it, update moves the object while it holds, and a collision clears it. Leaving the view
 * swaps the object for a copy at the recorded start position.
 */
#include "game/world/moveTopoint.h"

#include "core/Log.h"
#include "core/Text.h"
#include "input/Input.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "render/Camera.h"
#include "scene/Describe.h"
#include "scene/Engine.h"
#include "scene/Prefab.h"

namespace nitro {

void moveTopoint::describe(Describe<moveTopoint>& d) {
    d.field("startMarker", &moveTopoint::startMarker)
        .field("endMarker", &moveTopoint::endMarker)
        .field("speed", &moveTopoint::speed)
        .field("effect", &moveTopoint::effect);
}

void moveTopoint::start() {
    canUpdate = false;
    startTime = Time::time();
    journeyLength = startMarker && endMarker
                        ? Vec3::distance(startMarker->position(), endMarker->position())
                        : 0;
    startPosition = transform().position();
    startRotation = transform().eulerAngles();
}

void moveTopoint::update() {
    if (Input::getMouseButtonUp(0)) {
        if (Camera* cam = Camera::main()) {
            RaycastHit hit;
            // A ray that hits nothing within 100 units leaves the previous target and canUpdate as
            // they were.
            if (Physics::raycast(cam->screenPointToRay(Input::mousePosition()), hit, 100)) {
                hitPos = hit.point;
                canUpdate = true;
            }
        }
    }
    if (canUpdate && startMarker) {
        // The marker distance only scales time, while the path itself runs to hitPos. With a
        // length of 10 and a speed of 5, one second adds 0.5 to t. A length of 0, from a missing
        // marker or two at the same place, gives 1 and avoids the division by zero.
        float t = journeyLength > 0 ? (Time::time() - startTime) * speed / journeyLength : 1.0f;
        transform().setPosition(Vec3::lerp(startMarker->position(), hitPos, clamp01(t)));
    }
}

void moveTopoint::onCollisionEnter(Collision& collision) {
    // canUpdate is cleared below, so only the first collision after a hit pushes the other body
    // and shows the effect.
    if (canUpdate && i == 0) {
        Log::info("Collision name " + collision.collider().name());
        if (Rigidbody* rb = collision.gameObject().getComponent<Rigidbody>())
            rb->addForce(transform().forward() * 900.0f);
        // The effect is placed at the first contact point, so a collision without contacts shows
        // none.
        if (effect && collision.contactCount() > 0) {
            GameObject* fx = gameObject().scene().instantiate(
                *effect, collision.getContact(0).point, Quat::identity());
            destroy(*fx, 0.3f);
        }
    }
    canUpdate = false;
}

void moveTopoint::onBecameInvisible() {
    Log::info(" destroyed BALLLLLLL  ");
    // The copy is made from this object, so it has to come before the destroy.
    gameObject().scene().instantiate(gameObject(), startPosition, Quat::identity());
    Log::info(str("Created for time ", i));
    ++i;
    destroy(gameObject());
}

}  // namespace nitro
