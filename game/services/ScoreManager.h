#pragma once
// The template library's score service: the current score and high score, scores stored as
// decimal text in the settings store, and change announcements through static events.

#include <string>

#include "core/Event.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {
template <class T>
class Describe;
}

namespace Tolvo {

class ScoreManager : public nitro::Behaviour {
  public:
    static ScoreManager* Instance() { return instance_.get(); }
    // (score, key) of the keyed form; (score) of the unkeyed form; (high score).
    static inline nitro::Event<int, std::string> ScoreUpdated;
    static inline nitro::Event<int> ScoreUpdatedOld;
    static inline nitro::Event<int> HighscoreUpdated;
    static void resetStatics();

    int Score = 0;
    int HighScore = 0;
    bool HasNewHighScore = false;

    static void describe(nitro::Describe<ScoreManager>& d);

    void awake() override;
    void start() override;

    void AddScore(int amount, const std::string& key);
    void AddScore(int amount);
    int GetHighScore(const std::string& key) const;
    void UpdateHighScore(int newHighScore, const std::string& key);
    void UpdateHighScoreOld(int newHighScore);
    void Reset();

  private:
    static inline nitro::Ref<ScoreManager> instance_;
};

}  // namespace Tolvo
