/*
 * Answers questions about a ray cast's hit by forwarding them to the collider, so the hit itself
 * stores no object, transform or body.
 */
#include "physics/RaycastHit.h"

#include "core/Assert.h"
#include "physics/Collider.h"
#include "scene/GameObject.h"

namespace nitro {

GameObject& RaycastHit::gameObject() const {
    NITRO_ASSERT(collider, "a ray cast that hit nothing has no object");
    return collider->gameObject();
}

Transform& RaycastHit::transform() const { return gameObject().transform(); }

// Unlike gameObject(), this accepts a miss and returns null.
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

}  // namespace nitro
