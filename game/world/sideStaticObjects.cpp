/*
 * Gives the type an empty description, with no fields or methods registered.
 */
#include "game/world/sideStaticObjects.h"

#include "scene/Describe.h"

namespace nitro {

void sideStaticObjects::describe(Describe<sideStaticObjects>&) {}

}  // namespace nitro
