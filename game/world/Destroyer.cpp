/*
 * Ends the whole object, not just this component, when it leaves view.
 */
#include "game/world/Destroyer.h"

#include "scene/Describe.h"
#include "scene/Engine.h"

namespace nitro {

void Destroyer::describe(Describe<Destroyer>&) {}

void Destroyer::onBecameInvisible() { destroy(gameObject()); }

}  // namespace nitro
