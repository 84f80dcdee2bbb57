/*
 * Moves the eight environment scores between the settings store and the leaderboards. A run ending
 * in GameOver or Halt sends every stored score out, and a sign-in requests the player's
 * leaderboard scores and writes those that arrive back into the same settings keys. One index from
 * 0 to 7 ties a settings key to its leaderboard name in both directions. The disable switch stops
 * both transfers but not the seeding of the keys in awake.
 */
#include "game/services/ScoreReporter.h"

#include "core/Log.h"
#include "core/Text.h"
#include "game/services/RacerLink.h"
#include "game/services/SingleInstance.h"
#include "game/services/TemplateKeys.h"
#include "scene/Describe.h"
#include "scene/Engine.h"
#include "services/GameServices.h"
#include "settings/Settings.h"

namespace Tolvo {

using namespace nitro;

void ScoreReporter::describe(Describe<ScoreReporter>& d) {
    d.field("disable", &ScoreReporter::disable)
        .field("leaderboardName", &ScoreReporter::leaderboardName)
        .field("leaderboardName2", &ScoreReporter::leaderboardName2)
        .field("leaderboardName3", &ScoreReporter::leaderboardName3)
        .field("leaderboardName4", &ScoreReporter::leaderboardName4)
        .field("leaderboardName5", &ScoreReporter::leaderboardName5)
        .field("leaderboardName6", &ScoreReporter::leaderboardName6)
        .field("leaderboardName7", &ScoreReporter::leaderboardName7)
        .field("leaderboardName8", &ScoreReporter::leaderboardName8);
}

const std::string& ScoreReporter::leaderboardOf(int e) const {
    // Pointers avoid copying the strings and let the returned reference point at the member
    // itself. The index is not checked, so callers must stay within 0 to 7.
    const std::string* names[8] = {&leaderboardName,  &leaderboardName2, &leaderboardName3,
                                   &leaderboardName4, &leaderboardName5, &leaderboardName6,
                                   &leaderboardName7, &leaderboardName8};
    return *names[e];
}

void ScoreReporter::awake() {
    keepFirstInstance(instance_, *this);
    // Every creation, duplicates included, makes sure each score key holds at least "0".
    for (const char* key : keys::kScoreKeys)
        if (Settings::getString(key, "").empty()) Settings::setString(key, "0");
}

void ScoreReporter::onEnable() {
    if (instance_.get() != this) return;  // a duplicate about to go
    // The racer's event is optional while the sign-in event is not, so in a build without the
    // racer scores are still loaded after sign-in.
    if (RacerLink::gameStateChanged)
        RacerLink::gameStateChanged->subscribe(this, &ScoreReporter::onGameStateChanged);
    GameServices::signedIn().subscribe(this, &ScoreReporter::onSignedIn);
    subscribed_ = true;
}

void ScoreReporter::onDisable() {
    // Set only by an instance that passed the check in onEnable, so a duplicate has nothing to
    // undo here.
    if (!subscribed_) return;
    if (RacerLink::gameStateChanged)
        RacerLink::gameStateChanged->unsubscribe(this, &ScoreReporter::onGameStateChanged);
    GameServices::signedIn().unsubscribe(this, &ScoreReporter::onSignedIn);
    subscribed_ = false;
}

void ScoreReporter::ReportScore(int score, const std::string& leaderboard) {
    Log::info(str("Inside REPORT SCORE ", score, " ", leaderboard));
    GameServices::reportScore(static_cast<int64_t>(score), leaderboard);
}

void ScoreReporter::onGameStateChanged(GameState newState, GameState oldState) {
    Log::info(" oldState " + gameStateName(oldState));
    Log::info(" newState " + gameStateName(newState));
    if (disable) return;
    // Both end states go on to the reporting loop and differ only in the log line; other states
    // return.
    if (newState == GameState::Halt)
        Log::info(" GameOver()  Halt ScoreReplorter ");
    else if (newState == GameState::GameOver)
        Log::info(" GameOver() ScoreReplorter ");
    else
        return;
    for (int e = 0; e < 8; ++e) {
        const std::string text = Settings::getString(keys::kScoreKeys[e], "");
        auto parsed = parseInt(text);
        // Only text that is present but unreadable earns a warning; empty text is reported as 0
        // silently.
        if (!parsed && !text.empty())
            Log::warning(str("score \"", keys::kScoreKeys[e], "\" is not a whole number: \"", text,
                             "\"; reporting 0"));
        int score = parsed.value_or(0);
        Log::info(str(score, " ", leaderboardOf(e)));
        ReportScore(score, leaderboardOf(e));
    }
}

void ScoreReporter::onSignedIn() {
    if (disable) return;
    for (int e = 0; e < 8; ++e) {
        // The lambda captures its own copy of the key, since the callback may run after this loop
        // step has ended.
        std::string key = keys::kScoreKeys[e];
        GameServices::loadPlayerScore(leaderboardOf(e), [key](std::optional<int64_t> score) {
            // No value means no score was obtained, so the stored one is left untouched.
            if (!score) return;
            // Keeps the low 32 bits, so the stored text fits the int used for scores elsewhere:
            // 4294967301, which is 2^32 + 5, is stored as "5".
            Settings::setString(
                key, std::to_string(static_cast<int32_t>(static_cast<uint32_t>(*score))));
        });
    }
}

}  // namespace Tolvo
