#include "services/GameServices.h"

#include <filesystem>

#include "core/Log.h"
#include "core/Text.h"
#include "scene/Engine.h"
#include "services/LocalGameServices.h"

namespace nitro {

namespace {
struct State {
    std::shared_ptr<GameServicesProvider> provider;
    std::vector<std::function<void()>> queue;
    Event<> signedIn;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

GameServicesProvider& GameServices::provider() {
    State& s = state();
    if (!s.provider) {
        std::string path;
        if (Engine::exists() && !Engine::current().options().dataDir.empty())
            path = (std::filesystem::path(Engine::current().options().dataDir) /
                    LocalGameServices::kFileName)
                       .string();
        s.provider = std::make_shared<LocalGameServices>(path);
    }
    return *s.provider;
}

void GameServices::setProvider(std::shared_ptr<GameServicesProvider> p) {
    state().provider = std::move(p);
}

Event<>& GameServices::signedIn() { return state().signedIn; }

void GameServices::signIn() {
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
    Log::info("leaderboards of " + p.playerName() + ":");
    for (auto& board : p.leaderboardNames())
        for (auto& e : p.topScores(board))
            Log::info(str("  ", board, ": ", e.player, " ", e.score));
}

void GameServices::showAchievementsUI() {
    auto list = provider().unlockedAchievements();
    Log::info(str("achievements unlocked: ", list.size()));
    for (auto& a : list) Log::info("  " + a);
}

void GameServices::post(std::function<void()> answer) {
    state().queue.push_back(std::move(answer));
}

void GameServices::deliver() {
    State& s = state();
    if (s.queue.empty()) return;
    std::vector<std::function<void()>> now;
    now.swap(s.queue);
    for (auto& f : now) f();
}

void GameServices::reset() {
    State& s = state();
    s.provider.reset();
    s.queue.clear();
    s.signedIn.clear();
}

}  // namespace nitro
