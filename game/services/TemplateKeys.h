#pragma once
// The template library's keys of the settings store. Keys are case-sensitive; each is always
// read with the kind it is written with. Defaults are the values readers pass when a key is
// absent.

namespace nitro::keys {

// The score service's environment keys (string, decimal text): one per environment of the
// motorbike game, from HIGHWAY (0) to VILLAGE (7). The run controller writes them, the
// leaderboard reporter reports them all and the achievement unlocker names them.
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

// The coin balance (int, 0): the motorbike game's wallet, which the template's rewarded videos
// (50 coins) and coin packs credit.
inline constexpr const char* kTotalCoins = "TotalCoins";

// The template services' own keys.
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
// The GIF host's account credential (string, "": no uploads, clips are shared as files) and
// another upload address than the service's own (string, "": the service's). The player's
// settings: never in the shipped data.
inline constexpr const char* kTolvoGiphyApiKey = "TOLVO_GIPHY_API_KEY";
inline constexpr const char* kTolvoGiphyUploadUrl = "TOLVO_GIPHY_UPLOAD_URL";

}  // namespace nitro::keys
