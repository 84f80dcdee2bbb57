#pragma once
// Every key of the settings store, in one place. Keys are case-sensitive; each is always read
// with the kind it is written with. Defaults are the values readers pass when a key is absent.

#include <string>

namespace nitro::keys {

// ---- the motorbike game ----
inline constexpr const char* kTotalCoins = "TotalCoins";  // int, 0: the coin balance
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

// Score keys (string, decimal text), one per environment from HIGHWAY (0) to VILLAGE (7).
inline constexpr const char* kScoreHighway = "scoreHighway";
inline constexpr const char* kScoreCity = "scoreCity";
inline constexpr const char* kScoreDayBeach = "scoreDayBeach";
inline constexpr const char* kScoreNightBeach = "scoreNightBeach";
inline constexpr const char* kScoreDock = "scoreDock";
inline constexpr const char* kScoreIsland = "scoreIsland";
inline constexpr const char* kScoreDesert = "scoreDesert";
inline constexpr const char* kScoreVillage = "scoreVillage";
inline constexpr const char* kScoreKeys[8] = {kScoreHighway,    kScoreCity,   kScoreDayBeach,
                                              kScoreNightBeach, kScoreDock,   kScoreIsland,
                                              kScoreDesert,     kScoreVillage};

// Bike N of the garage is owned (flag, int 1); bike 0 is free and has no key.
inline std::string bikePurchased(int index) {
    return "isBIKE" + std::to_string(index) + "Purchased";
}

// ---- the template library ----
inline constexpr const char* kMusicPreference = "MusicPreference";  // int, 1
inline constexpr const char* kSoundPreference = "SoundPreference";  // int, 1
inline constexpr const char* kWordsFound = "WordsFound";            // string (decimal text), "0"
inline constexpr const char* kTolvoCoins = "TOLVO_COINS";
inline constexpr const char* kTolvoCurrentCharacter = "TOLVO_CURRENT_CHARACTER";
inline constexpr const char* kTolvoGamesPlayed = "TOLVO_GAMES_PLAYED";
inline constexpr const char* kTolvoLastRequestGamesPlayed = "TOLVO_LAST_REQUEST_GAMES_PLAYED";
inline constexpr const char* kTolvoInstallTimestamp = "TOLVO_INSTALL_TIMESTAMP";
inline constexpr const char* kTolvoLastRequestTime = "TOLVO_LAST_REQUEST_TIME";
inline constexpr const char* kTolvoNextDailyRewardTime = "TOLVO_NEXT_DAILY_REWARD_TIME";

}  // namespace nitro::keys
