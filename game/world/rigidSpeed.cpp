/*
 * Shows the body's vertical velocity as the needle's z angle, one degree per unit of speed.
 */
#include "game/world/rigidSpeed.h"

#include "physics/Rigidbody.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"

namespace nitro {

void rigidSpeed::describe(Describe<rigidSpeed>& d) { d.field("needle", &rigidSpeed::needle); }

void rigidSpeed::update() {
    Rigidbody* rb = gameObject().getComponent<Rigidbody>();
    if (!rb || !needle) return;
    // The angle is set outright rather than added: a fall at 5 units per second gives -5 degrees.
    needle->setRotation(Quat::euler(0, 0, rb->velocity().y));
}

}  // namespace nitro
