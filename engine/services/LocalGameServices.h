#pragma once
// Game services kept on this machine: one local player, the best score per leaderboard and
// the unlocked achievements, in a small text file that is rewritten (atomically) on every
// change. Answers are posted through GameServices::post, so they arrive between frames.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "services/GameServices.h"

namespace nitro {

// What the game's services console holds: the leaderboards and achievements that exist. A
// provider with a catalogue refuses reports and unlocks for anything else, as a real service
// does; without one it takes any name.
struct GameServicesCatalogue {
    std::vector<std::string> leaderboards;
    std::vector<std::string> achievements;
    // Reads {"leaderboards": [...], "achievements": [...]}; throws DataError naming the path.
    static GameServicesCatalogue load(const std::string& fullPath, const std::string& displayName);
};

class LocalGameServices final : public GameServicesProvider {
  public:
    // An empty path keeps everything in memory.
    explicit LocalGameServices(std::string path, std::string playerName = "Local Player",
                               GameServicesCatalogue catalogue = {});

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
    std::vector<std::string> achievementNames() const override;

    static constexpr const char* kFileName = "gameservices.txt";

  private:
    void load();
    void save() const;

    bool knownBoard(const std::string& name) const;
    bool knownAchievement(const std::string& name) const;

    std::string path_;
    std::string player_;
    GameServicesCatalogue catalogue_;
    bool signedIn_ = false;
    std::map<std::string, int64_t> best_;
    std::set<std::string> achievements_;
};

}  // namespace nitro
