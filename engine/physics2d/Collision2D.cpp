/*
 * Forwards questions about the other side of a contact to its collider, so the answers describe
 * that collider's own object, not its body's.
 */
#include "physics2d/Collision2D.h"

#include "physics2d/Collider2D.h"
#include "scene/GameObject.h"

namespace nitro {

GameObject& Collision2D::gameObject() const { return collider_->gameObject(); }
Transform& Collision2D::transform() const { return collider_->transform(); }
const std::string& Collision2D::tag() const { return collider_->tag(); }
const std::string& Collision2D::name() const { return collider_->name(); }

}  // namespace nitro
