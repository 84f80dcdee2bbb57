#pragma once
// Game services as game code sees them: leaderboards, achievements and the player's sign-in,
// through a swappable provider. Requests return at once; their answers (and the sign-in
// notification) arrive later on the main thread, between frames, like a network service's.
//
// The default provider is LocalGameServices, which keeps everything in a file in the data
// folder, so leaderboards and achievements work on this machine without a network.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Event.h"

namespace nitro {

struct LeaderboardEntry {
    std::string player;
    int64_t score = 0;
};

class GameServicesProvider {
  public:
    virtual ~GameServicesProvider() = default;
    virtual bool signedIn() const = 0;
    virtual std::string playerName() const = 0;
    // Signs the player in; `done` tells whether that worked.
    virtual void signIn(std::function<void(bool)> done) = 0;
    virtual void reportScore(int64_t score, const std::string& leaderboard,
                             std::function<void(bool)> done) = 0;
    // The signed-in player's score on a leaderboard; nothing when there is none (or no player).
    virtual void loadPlayerScore(const std::string& leaderboard,
                                 std::function<void(std::optional<int64_t>)> done) = 0;
    // An empty name unlocks nothing (done(false)).
    virtual void unlockAchievement(const std::string& name, std::function<void(bool)> done) = 0;
    virtual std::vector<std::string> leaderboardNames() const = 0;
    virtual std::vector<LeaderboardEntry> topScores(const std::string& leaderboard) const = 0;
    virtual std::vector<std::string> unlockedAchievements() const = 0;
    // Every achievement the game has (the unlocked ones when the provider does not know).
    virtual std::vector<std::string> achievementNames() const = 0;
};

class GameServices {
  public:
    // The game's console data in the asset folder: {"leaderboards": [...], "achievements": [...]}.
    static constexpr const char* kCatalogueFile = "services/gameservices.json";

    // The provider in use; made on first use (LocalGameServices in the running engine's data
    // folder, or in memory without one).
    static GameServicesProvider& provider();
    static void setProvider(std::shared_ptr<GameServicesProvider> provider);

    // Raised (between frames) when the player has signed in.
    static Event<>& signedIn();
    static void signIn();
    static bool isSignedIn();

    // Fire-and-forget requests; failures are logged by the provider, never shown.
    static void reportScore(int64_t score, const std::string& leaderboard);
    static void loadPlayerScore(const std::string& leaderboard,
                                std::function<void(std::optional<int64_t>)> done);
    static void unlockAchievement(const std::string& name);
    // Opens the engine-drawn leaderboard or achievement screen (GameServicesScreen.h) and
    // writes the same to the log.
    static void showLeaderboardUI();
    static void showAchievementsUI();

    // Answers wait in the services' mailbox (ServiceQueue) until deliver() runs them (the
    // services system does at the end of every frame).
    static void post(std::function<void()> answer);
    static void deliver();
    // Drops the provider, every service's queued answers and the subscribers (tests, engine
    // shutdown).
    static void reset();
};

}  // namespace nitro
