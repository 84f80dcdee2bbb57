// Sharing a golf game on the real scene: the message built from its template, the still taken
// when the ball ran out of strokes and shared as a PNG, the clip recorded while playing and
// exported as a GIF that a standard decoder reads with the configured size, rate and loop,
// shared as a file without a credential for the GIF host, uploaded to a server on the loopback
// address with one (the link it answers is shared), a failing or unreachable host answered by
// the alert with nothing lost, and the credential never in the log.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GolfRig.h"
#include "core/Log.h"
#include "game/golf/UIManager.h"
#include "game/services/ScoreManager.h"
#include "game/services/TemplateKeys.h"
#include "game/template/AppInfo.h"
#include "game/template/ScreenshotSharer.h"
#include "game/template/ShareUIController.h"
#include "render/Screen.h"
#include "services/BackgroundTask.h"
#include "settings/Settings.h"
#include "support/GifReader.h"
#include "support/LoopbackHttpServer.h"

using namespace nitro;
using namespace nitro::test;
namespace fs = std::filesystem;

namespace {

constexpr const char* kKey = "giphy-key-0f9e8d";

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Sharing : public GolfRig {
  public:
    Tolvo::ScreenshotSharer& sharer() { return *Tolvo::ScreenshotSharer::Instance(); }
    Tolvo::ShareUIController& panel() {
        return *GameObject::find("Interface")->getComponent<UIManager>()->shareUIController;
    }
    fs::path shared(const char* file) { return fs::path(t().dataDir()) / "shared" / file; }
    // Plays a few seconds, then runs out of strokes: the game-over screen with the panel.
    void playAGame() {
        playReady();
        seconds(1);
        ball().hitcount = 0;
        for (int f = 0; f < 240 && gm().getGameState() != GameState::GameOver; ++f) frames(1);
        ASSERT_EQ(gm().getGameState(), GameState::GameOver);
        seconds(1.2f);
        ASSERT_TRUE(GameObject::find("Interface/ShareUI")) << "the share panel is offered";
    }
    void shareClip() {
        if (panel().ImageType() != Tolvo::ImageFormat::GIF) {
            ASSERT_TRUE(t().tap("SwitchFormat"));
        }
        ASSERT_TRUE(t().tap("Share"));
    }
    // Waits out an export or an upload (their answers come at a fixed frame headless).
    void waitForTask() { frames(BackgroundTask::kHeadlessFrames + 1); }
};

}  // namespace

TEST(GolfShare, TheMessageFillsTheScoreAndTheAppsName) {
    Sharing g;
    Tolvo::AppInfo::Instance()->APP_NAME = "My Game";
    Tolvo::ScoreManager::Instance()->Score = 12;
    struct Case {
        const char* pattern;
        const char* message;
    } cases[] = {
        {"I scored [score] in [AppName]! [#AppName]", "I scored 12 in My Game! #MyGame"},
        {"[score][score] [#AppName][#AppName]", "1212 #MyGame#MyGame"},
        {"No placeholders", "No placeholders"},
        {"[Score] [appname]", "[Score] [appname]"},
    };
    for (const Case& c : cases) {
        g.sharer().shareMessage = c.pattern;
        EXPECT_EQ(g.panel().ConstructShareMessage(), c.message) << c.pattern;
    }
    // What is put in is not searched again.
    Tolvo::AppInfo::Instance()->APP_NAME = "[score] Golf";
    g.sharer().shareMessage = "[AppName]";
    EXPECT_EQ(g.panel().ConstructShareMessage(), "[score] Golf");
}

TEST(GolfShare, TheStillAndTheClipShareAsFilesWithoutACredential) {
    Sharing g;
    LogCapture log;
    g.playAGame();
    ASSERT_TRUE(g.panel().ImgTex);
    EXPECT_EQ(g.panel().ImgTex->width, Screen::width());
    EXPECT_EQ(g.panel().ImgTex->height, Screen::height());
    ASSERT_TRUE(g.t().tap("Share"));  // the still, shown first
    EXPECT_TRUE(fs::exists(fs::path(g.t().dataDir()) / "golf-shot.png"));
    EXPECT_EQ(Image::loadFile(g.shared("share-0001.png").string()).width, Screen::width());
    EXPECT_EQ(read(g.shared("share-0001.txt")), g.panel().ConstructShareMessage() + "\n");

    g.shareClip();
    EXPECT_TRUE(g.panel().isExportingGif);
    EXPECT_TRUE(GameObject::find("Interface/ShareUI/Modal")) << "no other press meanwhile";
    g.waitForTask();
    EXPECT_FALSE(g.panel().isExportingGif);
    EXPECT_TRUE(log.contains("share: image -> " + g.shared("share-0002.gif").string()));
    std::string error;
    auto gif = readGif(g.shared("share-0002.gif").string(), &error);
    ASSERT_TRUE(gif) << error;
    EXPECT_EQ(gif->width, g.sharer().gifWidth);
    EXPECT_EQ(gif->height, 426) << "auto height: 240 wide on a 640 x 1136 screen";
    EXPECT_NEAR(gif->fps(), g.sharer().gifFps, 1e-9);
    EXPECT_EQ(gif->loop, g.sharer().gifLoop);
    EXPECT_GE(gif->frames(), 20u);
    EXPECT_LE(gif->frames(), 60u) << "at most the last three seconds";
    EXPECT_FALSE(log.contains("giphy:")) << "no credential: no upload";
}

TEST(GolfShare, WithACredentialTheClipIsUploadedAndItsLinkShared) {
    Sharing g;
    LogCapture log;
    std::string uploaded;
    LoopbackHttpServer server([&](const HttpRequest& r) {
        auto f = r.fields.find("file");
        if (f != r.fields.end()) uploaded = f->second.data;
        bool good = r.fields.count("api_key") && r.fields.at("api_key").data == kKey;
        return good ? HttpReply{200, R"({"data":{"id":"GolfClip42"},"meta":{"status":200}})"}
                    : HttpReply{403, R"({"meta":{"status":403,"msg":"Forbidden"}})"};
    });
    Settings::setString(keys::kTolvoGiphyApiKey, kKey);
    Settings::setString(keys::kTolvoGiphyUploadUrl, server.url("/v1/gifs"));
    g.playAGame();
    g.shareClip();
    g.waitForTask();  // the export
    EXPECT_TRUE(g.panel().isUploadingGif);
    g.waitForTask();  // the upload
    const std::string link = "https://giphy.com/gifs/GolfClip42";
    EXPECT_EQ(g.panel().giphyUrl, link);
    EXPECT_TRUE(log.contains("Giphy URL: " + link));
    EXPECT_TRUE(log.contains("share: link " + link + " -> " + g.shared("share-0001.txt").string()));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].fields.at("username").data, g.sharer().giphyUsername);
    EXPECT_EQ(server.requests()[0].fields.at("tags").data, g.sharer().giphyUploadTags);
    // What arrived is the exported GIF.
    std::string copy = (fs::path(g.t().dataDir()) / "received.gif").string();
    std::ofstream(copy, std::ios::binary) << uploaded;
    auto gif = readGif(copy);
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->width, 240);
    // Sharing again shares the same link: nothing is exported or uploaded again.
    ASSERT_TRUE(g.t().tap("Share"));
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(log.count("gif: exported"), 1);
    EXPECT_EQ(log.count("share: link " + link), 2);
    for (const auto& line : log.lines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}

TEST(GolfShare, AFailingOrUnreachableHostShowsTheAlertAndLosesNothing) {
    Sharing g;
    LogCapture log;
    LoopbackHttpServer failing([](const HttpRequest&) {
        return HttpReply{500, R"({"meta":{"status":500,"msg":"Server Error"}})"};
    });
    Settings::setString(keys::kTolvoGiphyApiKey, kKey);
    Settings::setString(keys::kTolvoGiphyUploadUrl, failing.url("/v1/gifs"));
    g.playAGame();
    g.shareClip();
    g.waitForTask();
    g.waitForTask();
    EXPECT_TRUE(log.contains(
        "alert: Upload Failed: Uploading to Giphy has failed with error HTTP 500 (Server Error)"));
    const std::string gifPath = g.panel().gifPath;
    EXPECT_TRUE(fs::exists(gifPath)) << "the exported file is kept";
    EXPECT_EQ(g.panel().giphyUrl, "");
    ASSERT_TRUE(g.t().tap("AlertOK"));

    // The next press tries the upload again, now to a host that is not there, without
    // exporting again.
    Settings::setString(keys::kTolvoGiphyUploadUrl,
                        "http://127.0.0.1:" + std::to_string(unusedLoopbackPort()) + "/v1/gifs");
    ASSERT_TRUE(g.t().tap("Share"));
    g.waitForTask();
    EXPECT_EQ(log.count("gif: exported"), 1);
    EXPECT_EQ(failing.requests().size(), 1u);
    EXPECT_EQ(log.count("alert: Upload Failed: Uploading to Giphy has failed with error "), 2);
    EXPECT_EQ(g.panel().gifPath, gifPath);
    EXPECT_TRUE(fs::exists(gifPath));
    for (const auto& line : log.lines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}

TEST(GolfShare, NothingRecordedOrNoStillSaysSoAndSharesNothing) {
    {
        Sharing g;
        LogCapture log;
        g.sharer().sharedImageFormat = Tolvo::SharedImageType::PNG;
        g.playAGame();
        g.panel().ShareGIF();
        EXPECT_TRUE(log.contains("warning: ShareGIF failed: nothing was recorded."));
    }
    // A game ended from the interface stops the recording but takes no still.
    Sharing h;
    LogCapture log2;
    h.playReady();
    h.gm().GameOver();
    h.seconds(1.2f);
    EXPECT_FALSE(h.panel().ImgTex);
    h.panel().SharePNG();
    EXPECT_TRUE(log2.contains("SharePNG failed: no captured screenshot."));
    EXPECT_TRUE(h.panel().AnimClip) << "the clip was recorded";
    EXPECT_FALSE(fs::exists(fs::path(h.t().dataDir()) / "shared"));
}

TEST(GolfShare, TheStillIsMadeAnewWhenTheScreenChangedSize) {
    Sharing g;
    g.playAGame();
    auto first = g.sharer().CapturedScreenshot;
    ASSERT_TRUE(first);
    ASSERT_TRUE(g.t().tap("restartBtn"));
    g.seconds(0.5f);
    Screen::setResolution(540, 1200, false);
    g.playAGame();
    auto second = g.sharer().CapturedScreenshot;
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), first.get());
    EXPECT_EQ(second->width, 540);
    EXPECT_EQ(second->height, 1200);
    EXPECT_EQ(first->width, 640) << "the old picture is left as it was";
}
