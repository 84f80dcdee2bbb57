// The example automation scripts of tools/scripts, played headless as their first line says:
// what each shows ends as it should (the coins they leave, the lines of the ads, the store and
// the alerts), so the examples stay true to the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "App.h"
#include "core/Log.h"
#include "settings/SettingsStore.h"
#include "support/TestEngine.h"

using namespace nitro;

namespace {

struct Played {
    int exit = -1;
    std::vector<std::string> log;
    int coins = -1;  // -1: no "TotalCoins"
    int count(const std::string& fragment) const {
        int n = 0;
        for (auto& l : log) n += l.find(fragment) != std::string::npos;
        return n;
    }
};

// Plays tools/scripts/NAME.txt with the arguments of its "# Run with: nitrolane ..." line, in a
// fresh data folder, its screenshots written there too.
Played play(const std::string& name) {
    std::string dir = test::makeTempDir("script");
    std::string text =
        test::readFile(std::string(NITRO_TEST_SOURCE_DIR) + "/tools/scripts/" + name + ".txt");
    std::vector<std::string> args;
    std::istringstream first(text.substr(0, text.find('\n')));
    std::string word;
    bool after = false;
    while (first >> word) {
        if (after && word != "--script" && word.find("tools/scripts/") == std::string::npos)
            args.push_back(word);
        if (word == "nitrolane") after = true;
    }
    std::string copy, line;
    std::istringstream lines(text);
    while (std::getline(lines, line)) {
        auto at = line.find(" screenshot ");
        if (at != std::string::npos)
            line = line.substr(0, at) + " screenshot " + dir + "/" + line.substr(at + 12);
        copy += line + "\n";
    }
    std::ofstream(dir + "/script.txt") << copy;
    args.insert(args.end(), {"--script", dir + "/script.txt", "--data-dir", dir});
    Played p;
    {
        LogCapture log;
        p.exit = runApp(args);
        p.log = log.lines();
    }
    SettingsStore store(dir + "/settings.db");
    if (store.hasKey("TotalCoins")) p.coins = store.getInt("TotalCoins", 0);
    std::filesystem::remove_all(dir);
    return p;
}

}  // namespace

TEST(ExampleScriptsTest, TheAdScriptsShowBannerInterstitialsAndGrantWhatTheySay) {
    Played ads = play("banner-and-interstitials");
    EXPECT_EQ(ads.exit, 0);
    EXPECT_EQ(ads.count("ads: banner (top)"), 1);
    // Three run ends: the mediation's interstitial at each, the template layer's at the third.
    EXPECT_EQ(ads.count("ads: interstitial closed"), 4);
    EXPECT_EQ(ads.count("warning: script"), 0);

    Played coins = play("free-coins-video");
    EXPECT_EQ(coins.exit, 0);
    EXPECT_EQ(coins.coins, 50);
    EXPECT_EQ(coins.count("ads: rewarded video completed"), 1);
    EXPECT_EQ(coins.count("ads: rewarded video closed early"), 1);

    Played resumed = play("continue-after-crash");
    EXPECT_EQ(resumed.exit, 0);
    EXPECT_EQ(resumed.count("scene loaded: highWayGameplay"), 2);
    EXPECT_EQ(resumed.count("ads: rewarded video completed"), 1);
    EXPECT_EQ(resumed.count("warning: script"), 0);
}

TEST(ExampleScriptsTest, TheStoreAndExitScriptsEndAsTheySay) {
    Played packs = play("coin-packs");
    EXPECT_EQ(packs.exit, 0);
    EXPECT_EQ(packs.coins, 2000 + 10000 + 50000);
    EXPECT_EQ(packs.count("store: purchase cancelled: COINS 50000"), 1);

    Played offline = play("store-offline");
    EXPECT_EQ(offline.exit, 0);
    EXPECT_EQ(offline.coins, -1);
    EXPECT_EQ(offline.count("alert: Service Unavailable: Please check your internet connection."),
              1);
    EXPECT_EQ(offline.count("ads: banner"), 0);

    Played exit = play("back-key-exit");
    EXPECT_EQ(exit.exit, 0);
    EXPECT_EQ(exit.count("alert answered: No"), 1);
    EXPECT_EQ(exit.count("alert answered: Yes"), 1);
    EXPECT_EQ(exit.count("should-not-be-reached"), 0);

    Played menus = play("menus-to-run-and-back");
    EXPECT_EQ(menus.exit, 0);
    EXPECT_EQ(menus.count("scene loaded: MainMenu"), 2);
    EXPECT_EQ(menus.count("warning: script"), 0);
}
