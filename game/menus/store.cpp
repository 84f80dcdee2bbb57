/*
 * Registers no fields or methods, as the behaviour has none.
 */
#include "game/menus/store.h"

#include "scene/Describe.h"

namespace nitro {

void store::describe(Describe<store>&) {}

}  // namespace nitro
