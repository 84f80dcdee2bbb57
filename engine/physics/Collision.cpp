/*
 * Looks the other object up through its collider, so a body on a parent object does not change the
 * answer.
 */
#include "physics/Collision.h"

#include "physics/Collider.h"
#include "scene/GameObject.h"

namespace nitro {

GameObject& Collision::gameObject() const { return collider_->gameObject(); }
Transform& Collision::transform() const { return collider_->transform(); }
const std::string& Collision::tag() const { return collider_->tag(); }
const std::string& Collision::name() const { return collider_->name(); }

}  // namespace nitro
