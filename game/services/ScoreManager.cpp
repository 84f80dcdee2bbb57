#include "game/services/ScoreManager.h"

#include "core/Log.h"
#include "core/Text.h"
#include "game/services/SingleInstance.h"
#include "game/services/TemplateKeys.h"
#include "scene/Describe.h"
#include "scene/Engine.h"
#include "settings/Settings.h"

namespace Tolvo {

using namespace nitro;

namespace {
// Stored scores are decimal text; text that does not parse (only an outside edit can make
// it) counts as 0.
int parseScore(const std::string& key, const std::string& text) {
    if (auto v = parseInt(text)) return *v;
    if (!text.empty())
        Log::warning("score \"" + key + "\" is not a whole number: \"" + text + "\"; using 0");
    return 0;
}
}  // namespace

void ScoreManager::describe(Describe<ScoreManager>& d) { d.method("Reset", &ScoreManager::Reset); }

void ScoreManager::resetStatics() {
    instance_ = nullptr;
    ScoreUpdated.clear();
    ScoreUpdatedOld.clear();
    HighscoreUpdated.clear();
}

void ScoreManager::awake() { keepFirstInstance(instance_, *this); }

void ScoreManager::start() {
    if (instance_.get() == this) Reset();
}

int ScoreManager::GetHighScore(const std::string& key) const {
    return parseScore(key, Settings::getString(key, "0"));
}

void ScoreManager::AddScore(int amount, const std::string& key) {
    HighScore = GetHighScore(key);
    Score = parseScore(key, Settings::getString(key, "0"));
    Log::info(str("Score Inside AddScore ", Score, " ", amount, " ", HighScore));
    Score += amount;
    Settings::setString(key, std::to_string(Score));
    ScoreUpdated.raise(Score, key);
    bool raised = HighScore < Score;
    if (raised) UpdateHighScore(Score, key);
    HasNewHighScore = raised;
    Log::info(str(parseScore(key, Settings::getString(key, "0")), " Score ", Score));
}

// The golf game's step. It counts the game's own score from its Reset (0 at every game's
// start) and keeps "WordsFound" as the best game: reading the stored value back as the score
// would carry every earlier game's holes into this one (a first hole scoring 23, a new best at
// every hole), so the store is written only when the best is raised.
void ScoreManager::AddScore(int amount) {
    const std::string key = keys::kWordsFound;
    Log::info(str("Score Inside AddScore ", Score, " ", amount, " ", HighScore));
    Score += amount;
    ScoreUpdatedOld.raise(Score);
    bool raised = HighScore < Score;
    if (raised) UpdateHighScoreOld(Score);
    HasNewHighScore = raised;
    Log::info(str(parseScore(key, Settings::getString(key, "0")), " Score ", Score));
}

void ScoreManager::UpdateHighScore(int newHighScore, const std::string& key) {
    if (HighScore >= newHighScore) return;
    HighScore = newHighScore;
    Log::info(str("Score Inside UpdateHighScore ", Score, " ", newHighScore, " ", HighScore));
    Settings::setString(key, std::to_string(HighScore));
    HighscoreUpdated.raise(HighScore);
}

void ScoreManager::UpdateHighScoreOld(int newHighScore) {
    UpdateHighScore(newHighScore, keys::kWordsFound);
}

void ScoreManager::Reset() {
    Score = 0;
    HighScore = parseScore(keys::kWordsFound, Settings::getString(keys::kWordsFound, "0"));
    HasNewHighScore = false;
}

}  // namespace Tolvo
