// The example golf script tools/scripts/golf-share.txt through the executable's run, with a
// GIF host on the loopback address and its credential in the player's settings: a game to its
// end; the still shared as a PNG in the data folder; the clip exported, received by the host as
// a GIF of the configured size, rate and loop, and its link shared; PLAY AGAIN; the daily gift
// credited as a multiple of five in the scene's range and refused the second time; a
// character bought and chosen that is the ball when "Main" loads. The credential is never in
// the log; without it the clip goes to the share sheet as its file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "App.h"
#include "settings/SettingsStore.h"
#include "support/GifReader.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEngine.h"

using namespace nitro;
namespace fs = std::filesystem;

namespace {

constexpr const char* kKey = "c0ffee-credential";

std::vector<std::string> lines(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

size_t find(const std::vector<std::string>& log, const std::string& start, size_t from = 0) {
    for (size_t i = from; i < log.size(); ++i)
        if (log[i].rfind(start, 0) == 0) return i;
    return std::string::npos;
}

struct ScriptRun {
    std::vector<std::string> log;
    std::string data;
};

ScriptRun play(const std::string& dir, const std::string& name, const std::string& key,
               const std::string& url) {
    const std::string script = std::string(NITRO_TEST_SOURCE_DIR) + "/tools/scripts/golf-share.txt";
    ScriptRun r{{}, dir + "/" + name};
    if (!key.empty()) {
        SettingsStore store((fs::path(r.data) / SettingsStore::kFileName).string());
        store.setString("TOLVO_GIPHY_API_KEY", key);
        store.setString("TOLVO_GIPHY_UPLOAD_URL", url);
    }
    const std::string log = dir + "/" + name + ".log";
    EXPECT_EQ(runApp({"--scene", "Main", "--headless", "--seed", "9", "--script", script,
                      "--data-dir", r.data, "--log", log}),
              0);
    r.log = lines(log);
    return r;
}

}  // namespace

TEST(GolfShareScript, SharesTheStillAndTheClipTakesTheGiftAndWearsTheBoughtCharacter) {
    const std::string dir = test::makeTempDir("golf-share");
    std::string received;
    test::LoopbackHttpServer host([&](const test::HttpRequest& r) {
        if (r.fields.count("file")) received = r.fields.at("file").data;
        return test::HttpReply{200, R"({"data":{"id":"ShareScript7"},"meta":{"status":200}})"};
    });
    const auto cwd = fs::current_path();
    fs::current_path(dir);  // the script's screenshots land here
    ScriptRun run = play(dir, "data", kKey, host.url("/v1/gifs"));
    fs::current_path(cwd);
    const auto& log = run.log;
    const fs::path shared = fs::path(run.data) / "shared";

    size_t at = find(log, "golf: GameOver");
    ASSERT_NE(at, std::string::npos);
    at = find(log, "share: image -> " + (shared / "share-0001.png").string(), at);
    ASSERT_NE(at, std::string::npos) << "the still";
    EXPECT_TRUE(fs::exists(shared / "share-0001.txt"));
    at = find(log,
              "gif: exported " + (fs::path(run.data) / "golf-clip.gif").string() +
                  " (60 frames, 240x426, ",
              at);
    ASSERT_NE(at, std::string::npos) << "three seconds at 20 a second, 240 wide";
    const std::string link = "https://giphy.com/gifs/ShareScript7";
    for (const std::string& line : {std::string("giphy: uploading "), "giphy: uploaded: " + link,
                                    "Giphy URL: " + link, "share: link " + link + " -> "}) {
        at = find(log, line, at);
        ASSERT_NE(at, std::string::npos) << line;
    }
    ASSERT_EQ(host.requests().size(), 1u);
    const std::string copy = dir + "/received.gif";
    std::ofstream(copy, std::ios::binary) << received;
    std::string why;
    auto gif = test::readGif(copy, &why);
    ASSERT_TRUE(gif) << why;
    EXPECT_EQ(gif->width, 240);
    EXPECT_EQ(gif->height, 426);
    EXPECT_EQ(gif->frames(), 60u);
    EXPECT_NEAR(gif->fps(), 20.0, 1e-9);
    EXPECT_EQ(gif->loop, 0) << "forever";

    at = find(log, "golf: restart", at);
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(find(log, "golf: the ball is BASKET", at), std::string::npos);
    for (const auto& line : log) {
        EXPECT_NE(line.rfind("error: ", 0), 0u) << line;
        EXPECT_EQ(line.find(kKey), std::string::npos) << "the credential in the log: " << line;
    }

    SettingsStore store((fs::path(run.data) / SettingsStore::kFileName).string());
    // 100 coins to start, the gift once (a multiple of 5 from 20 to 50), BASKET bought for 100.
    int gift = store.getInt("TOLVO_COINS", -1);
    EXPECT_GE(gift, 20);
    EXPECT_LE(gift, 50);
    EXPECT_EQ(gift % 5, 0);
    EXPECT_NE(store.getString("TOLVO_NEXT_DAILY_REWARD_TIME", ""), "");
    EXPECT_EQ(store.getInt("BASKET", 0), 1);
    EXPECT_EQ(store.getInt("TOLVO_CURRENT_CHARACTER", -1), 3);
    for (const char* shot : {"golf-game-over.png", "golf-share-clip.png", "golf-reward.png",
                             "golf-settings.png", "golf-characters.png", "golf-basket-ball.png"})
        EXPECT_TRUE(fs::exists(fs::path(dir) / shot)) << shot;
    fs::remove_all(dir);
}

TEST(GolfShareScript, WithoutACredentialTheClipIsSharedAsItsFile) {
    const std::string dir = test::makeTempDir("golf-share-file");
    const auto cwd = fs::current_path();
    fs::current_path(dir);
    ScriptRun run = play(dir, "data", "", "");
    fs::current_path(cwd);
    const fs::path gif = fs::path(run.data) / "shared" / "share-0002.gif";
    EXPECT_NE(find(run.log, "share: image -> " + gif.string()), std::string::npos);
    EXPECT_EQ(find(run.log, "giphy:"), std::string::npos);
    auto info = test::readGif(gif.string());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->width, 240);
    fs::remove_all(dir);
}
