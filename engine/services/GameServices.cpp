/*
 * Forwards the game's calls for scores, achievements and sign-in to one shared provider, which is
 * built on first use unless setProvider() has put one in place. The provider and the sign-in event
 * live together in a single static State that the methods reach through state(). Answers handed to
 * post() wait in ServiceQueue until deliver() runs them. After reset() the next call that needs a
 * provider builds a new local one.
 */
#include "services/GameServices.h"

#include <algorithm>
#include <filesystem>

#include "core/Log.h"
#include "core/Text.h"
#include "scene/DataNode.h"
#include "scene/Engine.h"
#include "services/GameServicesScreen.h"
#include "services/LocalGameServices.h"
#include "services/ServiceQueue.h"

namespace nitro {

namespace {
struct State {
    std::shared_ptr<GameServicesProvider> provider;
    Event<> signedIn;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

GameServicesProvider& GameServices::provider() {
    State& s = state();
    // A null provider means "build the default", so setProvider(nullptr) has the same effect as
    // reset() on the next call. The engine's folders are read only at that moment; a provider that
    // already exists keeps the path it was given.
    if (!s.provider) {
        std::string path;
        GameServicesCatalogue catalogue;
        if (Engine::exists()) {
            const EngineOptions& o = Engine::current().options();
            if (!o.dataDir.empty())
                path = (std::filesystem::path(o.dataDir) / LocalGameServices::kFileName).string();
            // The console's list of leaderboards and achievements, when the game ships one.
            std::string console = Engine::current().assets().fullPath(kCatalogueFile);
            if (!o.assetDir.empty() && std::filesystem::exists(console)) {
                // The assignment does not happen when loading throws, so a broken catalogue is
                // logged and the provider starts with an empty one instead of failing the caller.
                try {
                    catalogue = GameServicesCatalogue::load(console, kCatalogueFile);
                } catch (const DataError& e) {
                    Log::error(e.what());
                }
            }
        }
        s.provider =
            std::make_shared<LocalGameServices>(path, "Local Player", std::move(catalogue));
    }
    return *s.provider;
}

void GameServices::setProvider(std::shared_ptr<GameServicesProvider> p) {
    state().provider = std::move(p);
}

Event<>& GameServices::signedIn() { return state().signedIn; }

void GameServices::signIn() {
    // A refused sign-in raises nothing. The event is looked up when the answer arrives, so whoever
    // has subscribed by then is told, even if they did so after this call.
    provider().signIn([](bool ok) {
        if (ok) state().signedIn.raise();
    });
}

bool GameServices::isSignedIn() { return provider().signedIn(); }

void GameServices::reportScore(int64_t score, const std::string& board) {
    provider().reportScore(score, board, nullptr);
}

void GameServices::loadPlayerScore(const std::string& board,
                                   std::function<void(std::optional<int64_t>)> done) {
    provider().loadPlayerScore(board, std::move(done));
}

void GameServices::unlockAchievement(const std::string& name) {
    provider().unlockAchievement(name, nullptr);
}

void GameServices::showLeaderboardUI() {
    GameServicesProvider& p = provider();
    openLeaderboardScreen(p);
    Log::info("leaderboards of " + p.playerName() + ":");
    // Boards without a score are logged in a pass of their own, so they come before all the
    // entries.
    for (auto& board : p.leaderboardNames())
        if (p.topScores(board).empty()) Log::info("  " + board + ": no score yet");
    for (auto& board : p.leaderboardNames())
        for (auto& e : p.topScores(board))
            Log::info(str("  ", board, ": ", e.player, " ", e.score));
}

void GameServices::showAchievementsUI() {
    GameServicesProvider& p = provider();
    openAchievementsScreen(p);
    auto unlocked = p.unlockedAchievements();
    auto all = p.achievementNames();
    Log::info(str("achievements unlocked: ", unlocked.size(), " of ", all.size()));
    for (auto& a : all)
        Log::info((std::find(unlocked.begin(), unlocked.end(), a) != unlocked.end() ? "  [x] "
                                                                                    : "  [ ] ") +
                  a);
}

void GameServices::post(std::function<void()> answer) { ServiceQueue::post(std::move(answer)); }

void GameServices::deliver() { ServiceQueue::deliver(); }

void GameServices::reset() {
    State& s = state();
    // The queue is emptied after the provider is let go, so answers already waiting cannot run
    // against the state that follows.
    s.provider.reset();
    ServiceQueue::clear();
    s.signedIn.clear();
}

}  // namespace nitro
