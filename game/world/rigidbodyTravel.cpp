/*
 * Gives the type an empty description, with no fields or methods registered.
 */
#include "game/world/rigidbodyTravel.h"

#include "scene/Describe.h"

namespace nitro {

void rigidbodyTravel::describe(Describe<rigidbodyTravel>&) {}

}  // namespace nitro
