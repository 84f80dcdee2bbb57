#include "services/ServicesSystem.h"

#include "services/GameServices.h"

namespace nitro {

void ServicesSystem::endFrame() { GameServices::deliver(); }

}  // namespace nitro
