/*
 * Checks the process-wide Application calls for opening addresses, quitting, platform queries and
 * the sleep setting, and the desktop opener that starts xdg-open. The fixture resets Application
 * around each test and gives it a recording opener, so an accepted address ends in a list and no
 * browser starts. Application's calls name no engine, so each fixture test builds its engine
 * before making them. The DesktopUrlOpener tests do without the fixture and change PATH around the
 * call, which decides which xdg-open is found.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/Log.h"
#include "scene/Engine.h"
#include "services/Application.h"
#include "services/DesktopUrlOpener.h"
#include "support/TestEngine.h"

using namespace nitro;

namespace {

struct RecordingOpener : UrlOpener {
    std::vector<std::string> opened;
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

// An engine with a window in mind (not headless); it installs no systems, so nothing opens.
class WindowedEngine {
  public:
    WindowedEngine() : dir_(test::makeTempDir("app")), engine_(EngineOptions{"", dir_, false}) {}
    ~WindowedEngine() { std::filesystem::remove_all(dir_); }
    Engine& engine() { return engine_; }

  private:
    // Declared before engine_ because members are built in this order and engine_ takes this path
    // in its options.
    std::string dir_;
    Engine engine_;
};

class ApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::reset();
        // Set after the reset, so that nothing the reset restores can replace the recorder.
        Application::setUrlOpener(opener);
    }
    void TearDown() override { Application::reset(); }
    // The fixture keeps its own reference so that a test can read the recorded addresses. Each
    // test gets a new fixture, so the list starts empty.
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
};

}  // namespace

TEST_F(ApplicationTest, OnlyWebAndStoreAddressesAreOpenedAndEveryOneIsLogged) {
    WindowedEngine w;
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://play.example.com/store/apps/dev?id=42", true},
        {"HTTP://example.com", true},
        {"market://details?id=com.example.game", true},
        {"itms-apps://itunes.example.com/app/id123", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--new-window", false},
        {"[YOUR_GOOGLEPLAY_PUBLISHER_NAME]", false},
        {"https://", false},
        {"", false},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A new capture for each case, so that a message from an earlier case cannot satisfy this
        // one.
        LogCapture log;
        EXPECT_EQ(Application::openUrl(c.url), c.opens);
        if (c.opens) {
            expected.push_back(c.url);
            EXPECT_TRUE(log.contains(std::string("open url: ") + c.url));
        } else {
            EXPECT_TRUE(log.contains("warning: open url refused"));
        }
    }
    // Comparing the whole list at the end also catches a refused address that reached the opener,
    // a repeated call or a changed order.
    EXPECT_EQ(opener->opened, expected);
}

TEST_F(ApplicationTest, AHeadlessEngineOnlyLogsAddresses) {
    test::TestEngine t;
    LogCapture log;
    // The address itself is acceptable, so false here comes from the engine being headless. The
    // log line is still written, but the opener is not called.
    EXPECT_FALSE(Application::openUrl("https://example.com/rate"));
    EXPECT_TRUE(log.contains("open url: https://example.com/rate"));
    EXPECT_TRUE(opener->opened.empty());
}

TEST_F(ApplicationTest, QuitEndsTheRunAfterTheFrame) {
    test::TestEngine t;
    Application::quit(0);
    // The call returns and leaves a request and an exit code on the engine, which the test can
    // still read.
    EXPECT_TRUE(t.engine().quitRequested());
    EXPECT_EQ(t.engine().exitCode(), 0);
}

TEST_F(ApplicationTest, PlatformDataFolderAndSleepSetting) {
    test::TestEngine t;
    EXPECT_EQ(Application::platform(), RuntimePlatform::Desktop);
    EXPECT_FALSE(Application::isWebBuild());
    EXPECT_FALSE(Application::isPhone());
    EXPECT_EQ(Application::persistentDataPath(), t.dataDir());
    // This start value relies on the reset in SetUp, since the setting belongs to the process and
    // not to the engine.
    EXPECT_EQ(Application::sleepTimeout(), SleepTimeout::kSystemSetting);
    Application::setSleepTimeout(SleepTimeout::kNeverSleep);
    EXPECT_EQ(Application::sleepTimeout(), SleepTimeout::kNeverSleep);
}

TEST(DesktopUrlOpener, RunsXdgOpenWithTheAddressAsOneArgumentAndNoShell) {
    std::string dir = test::makeTempDir("opener");
    std::string out = dir + "/args";
    {
        // The inner block closes the stream before the script is run; Linux refuses to execute a
        // file that is still open for writing.
        std::ofstream script(dir + "/xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out << "'\n";
    }
    // A file made by a stream has no execute permission, and without it the script could not be
    // started.
    std::filesystem::permissions(dir + "/xdg-open", std::filesystem::perms::owner_all);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The test's folder goes first, so its script is found before an installed xdg-open.
    setenv("PATH", (dir + ":" + oldPath).c_str(), 1);
    // Characters a shell would act on arrive untouched.
    std::string url = "https://example.com/?q=$(touch " + dir + "/pwned);x=`id`&y=1";
    EXPECT_TRUE(DesktopUrlOpener().open(url));
    setenv("PATH", oldPath.c_str(), 1);
    // The opener is not waited for: wait for what it writes.
    std::string count, arg;
    // Waits at most 500 times 10 ms, about five seconds, and stops once the second line has been
    // read. The file is opened anew each round because it may not exist yet.
    for (int i = 0; i < 500 && arg.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::getline(in, count);
        std::getline(in, arg);
    }
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, url);
    // A shell would have run the touch command inside the address and created this file.
    EXPECT_FALSE(std::filesystem::exists(dir + "/pwned"));
    std::filesystem::remove_all(dir);
}

TEST(DesktopUrlOpener, WithoutXdgOpenItWarnsAndReportsFailure) {
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    std::string empty = test::makeTempDir("nopath");
    // The only folder on PATH is empty, so the lookup finds no xdg-open even on a machine that has
    // one.
    setenv("PATH", empty.c_str(), 1);
    LogCapture log;
    EXPECT_FALSE(DesktopUrlOpener().open("https://example.com"));
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_TRUE(log.contains("no xdg-open"));
    std::filesystem::remove_all(empty);
}
