#include "game/golf/GolfGame.h"

#include "game/services/TemplateTypes.h"

namespace nitro {

void registerGolfTypes() { Tolvo::registerTemplateTypes(); }

void resetGolfStatics() { Tolvo::resetTemplateStatics(); }

}  // namespace nitro
