#pragma once
// Every key of the settings store: the motorbike game's here, the template library's (the
// environment score keys and the coin balance "TotalCoins" among them) in
// game/services/TemplateKeys.h. Keys are case-sensitive;
// each is always read with the kind it is written with. Defaults are the values readers pass
// when a key is absent.

#include <string>

#include "game/services/TemplateKeys.h"

namespace nitro::keys {

inline constexpr const char* kNitrousCount =
    "NitrousCount";  // int, 0: bought nitrous stock (max 100)
inline constexpr const char* kMagnetCount = "MagnetCount";  // int, 0: magnet upgrades (max 4)
inline constexpr const char* kNitrousCountRecovery = "NitrousCountRecovery";  // int, presence test
inline constexpr const char* kDistanceTravelledRecovery =
    "DistanceTravelledRecovery";  // int, presence test
inline constexpr const char* kCollectedCoinsRecovery =
    "CollectedCoinsRecovery";                                 // int, presence test
inline constexpr const char* kBestDistance = "BestDistance";  // float, 0: best distance of all runs
inline constexpr const char* kTiltPlayTimes = "tiltPlayTimes";  // int, 0: tilt tutorial showings
inline constexpr const char* kScreenshotNumber = "number";      // int, 0: next screenshot number
inline constexpr const char* kGhost = "Ghost";  // int, 0: extra ghost seconds (never written)
inline constexpr const char* kGhostCount =
    "GhostCount";  // int, 0: ghost display start (never written)
inline constexpr const char* kScoreCollector = "ScoreCollector";  // int: the game has been started

// Bike N of the garage is owned (flag, int 1); bike 0 is free and has no key.
inline std::string bikePurchased(int index) {
    return "isBIKE" + std::to_string(index) + "Purchased";
}

}  // namespace nitro::keys
