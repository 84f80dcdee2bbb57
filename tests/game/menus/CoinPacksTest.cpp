// The coin-pack and free-coins screens of the real menu scene, over the sandbox store and the
// local ads: every pack through the store's dialog, the store off, the free-coins offer's tabs,
// video and sharing.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/Log.h"
#include "game/RacerRig.h"
#include "game/ads/TestScript.h"
#include "game/core/SettingsKeys.h"
#include "game/services/InAppPurchaser.h"
#include "scene/GameObject.h"
#include "services/Connectivity.h"
#include "settings/Settings.h"
#include "ui/UiText.h"

using namespace nitro;
using namespace nitro::test;

namespace {

// Runs the MainMenu scene and reads the outcome from the objects on screen, the log and the stored
// coins. The log guard is declared before the engine, so it is built first and destroyed last.
class CoinPacksTest : public ::testing::Test {
  protected:
    // Sets connectivity before the load, so the scene starts in the chosen state, then reaches the
    // packs by way of the shop.
    void open(bool online = true) {
        Connectivity::setOnline(online);
        t.load("MainMenu");
        t.frames(2);
        // Too few coins for a magnet lead from the shop to the coin packs.
        ASSERT_TRUE(t.tap("Store"));
        ASSERT_TRUE(t.tap("BuyMagnet"));
        ASSERT_TRUE(shown("InAppMenu"));
    }
    // Takes an empty find as "not on screen", so a misspelt name looks the same as a hidden
    // object.
    bool shown(const char* name) { return t.scene().find(name) != nullptr; }
    // A missing object and one without UiText both give an empty string, so a comparison fails
    // instead of dereferencing null.
    std::string textOf(const char* name) {
        GameObject* g = t.scene().find(name);
        return g && g->getComponent<UiText>() ? g->getComponent<UiText>()->text : "";
    }
    int coins() { return Settings::getInt(keys::kTotalCoins, 0); }

    QuietLog quiet;
    GameTestEngine t;
};

}  // namespace

TEST_F(CoinPacksTest, EachPackGoesThroughTheStoresDialogAndAddsItsCoins) {
    open();
    struct Pack {
        const char* button;
        const char* product;
        const char* price;
        int coins;
    };
    const Pack packs[] = {{"buy1", "COINS 2000", "$0.99", 2000},
                          {"buy2", "COINS 10000", "$2.99", 10000},
                          {"buy3", "COINS 50000", "$9.99", 50000}};
    // Purchases add up across the loop: 2000, then 12000, then 62000.
    int total = 0;
    for (const Pack& p : packs) {
        // A fresh capture for each pack, so the counts of 1 below refer to this purchase alone.
        LogCapture log;
        ASSERT_TRUE(t.tap(p.button)) << p.button;
        ASSERT_TRUE(shown("StoreDialog")) << p.button;
        EXPECT_EQ(textOf("Message"), p.product);
        EXPECT_EQ(textOf("Detail"), p.price);
        EXPECT_TRUE(log.contains(std::string("warning: ") + p.product));
        // A press on the packs behind the dialog lands on the dialog: no second purchase.
        ASSERT_TRUE(t.tap("buy1"));
        EXPECT_EQ(log.count("store: confirm purchase"), 1);
        EXPECT_EQ(log.count("Clicked on Buy"), 1);
        EXPECT_EQ(coins(), total) << "nothing before the store reports the purchase";
        // Confirming in the dialog is the step that pays; opening it has left the balance as it
        // was.
        ASSERT_TRUE(t.tap("StoreBuy"));
        total += p.coins;
        EXPECT_EQ(coins(), total) << p.product;
    }
    // Cancelled: nothing changes, and no message.
    ASSERT_TRUE(t.tap("buy3"));
    ASSERT_TRUE(t.tap("StoreCancel"));
    EXPECT_EQ(coins(), total);
    EXPECT_FALSE(shown("Alert"));
    ASSERT_TRUE(t.tap("BACK"));
    EXPECT_TRUE(shown("Store"));
}

TEST_F(CoinPacksTest, WithTheStoreOffAPackSaysServiceUnavailable) {
    // The packs screen still opens without a connection; it is the press on a pack that is
    // refused.
    open(false);
    LogCapture log;
    ASSERT_TRUE(t.tap("buy1"));
    EXPECT_TRUE(log.contains("alert: Service Unavailable: Please check your internet connection."));
    EXPECT_FALSE(shown("StoreDialog"));
    ASSERT_TRUE(t.tap("AlertOK"));
    EXPECT_FALSE(shown("Alert"));
    EXPECT_EQ(coins(), 0);
}

TEST_F(CoinPacksTest, OnlyTheFirstPackOfAProductPaysAndDirectGrantsNeedNoStore) {
    open();
    auto& packs = Tolvo::InAppPurchaser::Instance()->coinPacks;
    // Puts a second entry for the same product in front of the existing one. Its odd amount shows
    // which entry paid: 7 coins mean the first match, 10007 would mean that both did.
    packs.insert(packs.begin(), Tolvo::CoinPack{"COINS 10000", "$2.99", 7});
    ASSERT_TRUE(t.tap("buy2"));
    ASSERT_TRUE(t.tap("StoreBuy"));
    EXPECT_EQ(coins(), 7);
    // A product that matches no pack leaves the balance alone.
    Tolvo::InAppPurchaser::Instance()->OnPurchaseCompleted("NOT A PACK");
    EXPECT_EQ(coins(), 7);
    // Without the key the balance reads as 0, so the direct grant must give exactly 100000 and not
    // 100007.
    Settings::deleteKey(keys::kTotalCoins);
    t.scene().find("_Controller")->getComponent<TestScript>()->Purchased100K();
    EXPECT_EQ(coins(), 100000);
}

TEST_F(CoinPacksTest, TheFreeCoinsOfferSwitchesPanelsSharesAndGoesBack) {
    // Loads the scene itself instead of calling open, since the offer is reached from the main
    // menu's plus button and not through the shop.
    t.load("MainMenu");
    t.frames(2);
    ASSERT_TRUE(t.tap("plus"));
    ASSERT_TRUE(shown("freecoins"));
    EXPECT_FALSE(shown("SharePanel"));
    ASSERT_TRUE(t.tap("ShareTab"));
    EXPECT_TRUE(shown("SharePanel"));
    EXPECT_FALSE(shown("freecoins"));
    LogCapture log;
    ASSERT_TRUE(t.tap("ShareText"));
    ASSERT_TRUE(t.tap("ShareLink"));
    // Shared text ends up as a numbered file in the data folder, the first being 0001; the shared
    // link is checked in the log.
    std::string shared = t.dataDir() + "/shared/";
    EXPECT_TRUE(std::filesystem::exists(shared + "share-0001.txt"));
    EXPECT_TRUE(log.contains(
        "share: link https://play.google.com/store/apps/details?id=com.nitrolane.trafficracer"));
    ASSERT_TRUE(t.tap("VideoTab"));
    EXPECT_TRUE(shown("FreeCoinsVideo"));
    ASSERT_TRUE(t.tap("MoreGames"));
    EXPECT_TRUE(
        log.contains("open url: https://play.google.com/store/apps/developer?id=Nitrolane+Games"));
    // Leaving and coming back shows the panel last chosen, and only that one.
    ASSERT_TRUE(t.tap("ShareTab"));
    // BACK1 leads to the main menu, while BACK, tapped further down, leads from the same panel to
    // the bike selection.
    ASSERT_TRUE(t.tap("BACK1"));
    EXPECT_TRUE(shown("MainMenu"));
    ASSERT_TRUE(t.tap("plus"));
    EXPECT_TRUE(shown("SharePanel"));
    EXPECT_FALSE(shown("freecoins"));
    ASSERT_TRUE(t.tap("BACK"));
    EXPECT_TRUE(shown("BIKESelection"));
}
