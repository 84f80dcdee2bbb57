#include "GameTypes.h"

namespace nitro {

void registerRacerTypes() {}

}  // namespace nitro
