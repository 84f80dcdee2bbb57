/*
 * Reaches the hit object through its collider. After a miss, gameObject and transform must not be
 * called, while rigidbody simply gives null.
 */
#include "physics2d/RaycastHit2D.h"

#include "core/Assert.h"
#include "physics2d/Collider2D.h"
#include "scene/GameObject.h"

namespace nitro {

GameObject& RaycastHit2D::gameObject() const {
    NITRO_ASSERT(collider, "a line test that hit nothing has no object");
    return collider->gameObject();
}

Transform& RaycastHit2D::transform() const { return gameObject().transform(); }

Rigidbody2D* RaycastHit2D::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

}  // namespace nitro
