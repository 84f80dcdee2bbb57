#pragma once
// Game services kept on this machine: one local player, the best score per leaderboard and
// the unlocked achievements, in a small text file that is rewritten (atomically) on every
// change. Answers are posted through GameServices::post, so they arrive between frames.

#include <map>
#include <set>
#include <string>

#include "services/GameServices.h"

namespace nitro {

class LocalGameServices final : public GameServicesProvider {
  public:
    // An empty path keeps everything in memory.
    explicit LocalGameServices(std::string path, std::string playerName = "Local Player");

    bool signedIn() const override { return signedIn_; }
    std::string playerName() const override { return player_; }
    void signIn(std::function<void(bool)> done) override;
    void reportScore(int64_t score, const std::string& leaderboard,
                     std::function<void(bool)> done) override;
    void loadPlayerScore(const std::string& leaderboard,
                         std::function<void(std::optional<int64_t>)> done) override;
    void unlockAchievement(const std::string& name, std::function<void(bool)> done) override;
    std::vector<std::string> leaderboardNames() const override;
    std::vector<LeaderboardEntry> topScores(const std::string& leaderboard) const override;
    std::vector<std::string> unlockedAchievements() const override;

    static constexpr const char* kFileName = "gameservices.txt";

  private:
    void load();
    void save() const;

    std::string path_;
    std::string player_;
    bool signedIn_ = false;
    std::map<std::string, int64_t> best_;
    std::set<std::string> achievements_;
};

}  // namespace nitro
