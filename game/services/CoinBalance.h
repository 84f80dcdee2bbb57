#pragma once
// Crediting the coin balance ("TotalCoins", the motorbike game's wallet): what a rewarded
// video, a coin pack and a direct grant do. Read, add, write back (0 when absent).

#include "game/services/TemplateKeys.h"
#include "settings/Settings.h"

namespace Tolvo {

inline void creditTotalCoins(int amount) {
    nitro::Settings::setInt(nitro::keys::kTotalCoins,
                            nitro::Settings::getInt(nitro::keys::kTotalCoins, 0) + amount);
}

}  // namespace Tolvo
