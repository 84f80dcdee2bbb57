/*
 * Keeps one player's best scores and unlocked achievements in memory and mirrors them in a
 * tab-separated text file. The constructor reads the file through load(); reportScore() and
 * unlockAchievement() require a prior signIn() and a known name, and rewrite the whole file
 * through save() only when something changed. Results for callbacks go through
 * GameServices::post() and are not delivered inside the call. An empty path turns both reading and
 * writing off, leaving the data in memory only.
 */
#include "services/LocalGameServices.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Log.h"
#include "core/Text.h"
#include "scene/DataNode.h"

namespace nitro {

// File format, one record per line, fields separated by tabs:
//   score <TAB> leaderboard <TAB> best
//   achievement <TAB> name
// Unknown or broken lines are skipped with a warning; nothing else in the file is lost.

GameServicesCatalogue GameServicesCatalogue::load(const std::string& fullPath,
                                                  const std::string& name) {
    auto doc = loadDataFile(fullPath, name);
    GameServicesCatalogue c;
    // A missing key leaves its list empty, which knownBoard() and knownAchievement() take as "no
    // restriction"; a value of the wrong shape throws instead.
    auto list = [&](const char* key, std::vector<std::string>& out) {
        const DataNode* n = doc->root.find(key);
        if (!n) return;
        if (!n->isArray()) throw DataError(name, n->path(), "expected a list of names");
        for (auto& item : n->items()) {
            if (!item.isString() || item.asString().empty())
                throw DataError(name, item.path(), "expected a name");
            out.push_back(item.asString());
        }
    };
    list("leaderboards", c.leaderboards);
    list("achievements", c.achievements);
    return c;
}

LocalGameServices::LocalGameServices(std::string path, std::string playerName,
                                     GameServicesCatalogue catalogue)
    : path_(std::move(path)), player_(std::move(playerName)), catalogue_(std::move(catalogue)) {
    // Runs in the constructor's body because it needs path_, which is set by then.
    load();
}

// Without a list in the catalogue any non-empty name is accepted; with one, only an exact match
// is.
bool LocalGameServices::knownBoard(const std::string& name) const {
    if (name.empty()) return false;
    return catalogue_.leaderboards.empty() ||
           std::find(catalogue_.leaderboards.begin(), catalogue_.leaderboards.end(), name) !=
               catalogue_.leaderboards.end();
}

bool LocalGameServices::knownAchievement(const std::string& name) const {
    if (name.empty()) return false;
    return catalogue_.achievements.empty() ||
           std::find(catalogue_.achievements.begin(), catalogue_.achievements.end(), name) !=
               catalogue_.achievements.end();
}

// Without a catalogue the locked achievements are unknown, so only the unlocked ones can be named.
std::vector<std::string> LocalGameServices::achievementNames() const {
    return catalogue_.achievements.empty() ? unlockedAchievements() : catalogue_.achievements;
}

void LocalGameServices::load() {
    if (path_.empty() || !std::filesystem::exists(path_)) return;
    std::ifstream in(path_);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty()) continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string part;
        while (std::getline(ss, part, '\t')) f.push_back(part);
        // "score", "Daily" and "1200" make three fields. A line ending in a tab right after the
        // board's name makes only two, since getline() yields no empty last part, and so falls
        // through to the warning.
        if (f.size() == 3 && f[0] == "score" && !f[1].empty()) {
            char* end = nullptr;
            long long v = std::strtoll(f[2].c_str(), &end, 10);
            // The whole field must be a number: for "12x" the parse stops at the x, and the line
            // is skipped with the warning below.
            if (end && *end == '\0' && !f[2].empty()) {
                // If a board appears twice, the later line wins.
                best_[f[1]] = v;
                continue;
            }
        } else if (f.size() == 2 && f[0] == "achievement" && !f[1].empty()) {
            achievements_.insert(f[1]);
            continue;
        }
        Log::warning(str("game services: skipping line ", lineNo, " of ", path_));
    }
}

void LocalGameServices::save() const {
    if (path_.empty()) return;
    // The records go to a side file that replaces the real one only once complete, so a failed
    // write leaves the previous file as it was.
    std::string tmp = path_ + ".tmp";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(tmp, std::ios::trunc);
        if (!out) {
            Log::warning("game services: cannot write " + tmp);
            return;
        }
        for (auto& [board, score] : best_) out << "score\t" << board << '\t' << score << '\n';
        for (auto& a : achievements_) out << "achievement\t" << a << '\n';
        // Pushes buffered data out now, so that an error such as a full disk shows in the stream's
        // state before the old file is replaced.
        out.flush();
        if (!out) {
            Log::warning("game services: cannot write " + tmp);
            return;
        }
    }
    std::error_code ec;
    // The error_code form reports a failure without throwing; the new scores then remain in memory
    // and are tried again at the next save().
    std::filesystem::rename(tmp, path_, ec);
    if (ec) Log::warning("game services: cannot replace " + path_ + ": " + ec.message());
}

// Signing in always succeeds here. The saved data was already read by the constructor, so only the
// flag changes.
void LocalGameServices::signIn(std::function<void(bool)> done) {
    signedIn_ = true;
    Log::info("game services: signed in as " + player_);
    if (done) GameServices::post([done] { done(true); });
}

void LocalGameServices::reportScore(int64_t score, const std::string& board,
                                    std::function<void(bool)> done) {
    bool ok = signedIn_ && knownBoard(board);
    if (!signedIn_)
        Log::info("game services: not signed in; score for \"" + board + "\" not reported");
    else if (!ok)
        Log::warning("game services: no leaderboard named \"" + board + "\"");
    if (ok) {
        auto it = best_.find(board);
        // The first score is stored whatever its value, even 0 or below. After that, with a best
        // of 1200, a 900 or another 1200 changes nothing and writes no file, yet still answers
        // true; 1500 replaces it.
        if (it == best_.end() || score > it->second) {
            best_[board] = score;
            save();
        }
    }
    if (done) GameServices::post([done, ok] { done(ok); });
}

void LocalGameServices::loadPlayerScore(const std::string& board,
                                        std::function<void(std::optional<int64_t>)> done) {
    // An empty answer means either not signed in or no score on that board; the callback cannot
    // tell which.
    std::optional<int64_t> answer;
    if (signedIn_) {
        auto it = best_.find(board);
        if (it != best_.end()) answer = it->second;
    }
    if (done) GameServices::post([done, answer] { done(answer); });
}

void LocalGameServices::unlockAchievement(const std::string& name, std::function<void(bool)> done) {
    bool ok = signedIn_ && knownAchievement(name);
    if (signedIn_ && !name.empty() && !ok)
        Log::warning("game services: no achievement named \"" + name + "\"");
    // `ok` is tested first so that an unknown name is never inserted. insert() reports false for
    // an achievement already held, so a repeat neither logs nor saves but still answers true.
    if (ok && achievements_.insert(name).second) {
        Log::info("game services: achievement unlocked: " + name);
        save();
    }
    if (done) GameServices::post([done, ok] { done(ok); });
}

// Without a catalogue, a board becomes known only through a stored score.
std::vector<std::string> LocalGameServices::leaderboardNames() const {
    if (!catalogue_.leaderboards.empty()) return catalogue_.leaderboards;
    std::vector<std::string> out;
    for (auto& [board, score] : best_) out.push_back(board);
    return out;
}

// Only this player's best is kept, so the list has one entry or none.
std::vector<LeaderboardEntry> LocalGameServices::topScores(const std::string& board) const {
    auto it = best_.find(board);
    if (it == best_.end()) return {};
    return {LeaderboardEntry{player_, it->second}};
}

std::vector<std::string> LocalGameServices::unlockedAchievements() const {
    return {achievements_.begin(), achievements_.end()};
}

}  // namespace nitro
