/*
 * Drives the bike garage by taps in the rig's small menu scene and compares the models, texts,
 * buttons and screens shown with what the settings hold. Each test starts with open, which stores
 * the coins, loads the scene and enters the garage from the main menu. The chosen bike is a static
 * index that outlives a scene load; tests that don't set it count their taps from bike 0. Bikes
 * are named by position, so the model shown, the heading, the price and the purchase key have to
 * agree on one number.
 */
#include "game/menus/BIKESelection.h"

#include <gtest/gtest.h>

#include "game/core/SettingsKeys.h"
#include "game/menus/MenuRig.h"
#include "game/menus/buyPopUP.h"
#include "render/TextMesh.h"
#include "settings/Settings.h"

using namespace nitro;
using namespace nitro::test;

namespace {

class GarageTest : public ::testing::Test {
  protected:
    // Coins are stored before the load, so the menu starts with them. The garage pointer is
    // fetched anew because each load builds a new scene. A failed ASSERT leaves only this helper,
    // not the test that called it.
    void open(int coins) {
        Settings::setInt(keys::kTotalCoins, coins);
        menu.load();
        menu.frames(1);
        ASSERT_TRUE(menu.t().tap("Play"));
        garage = menu.get<BIKESelection>("Garage");
    }
    // Gives the index of the one active model, or -1 when none or several are active. With models
    // 0 and 3 both on, count is 2 and the result is -1, so a model left on fails the test.
    int modelShown() {
        int which = -1, count = 0;
        for (size_t i = 0; i < garage->BIKEMeshObjs.size(); ++i)
            if (garage->BIKEMeshObjs[i]->activeSelf()) which = static_cast<int>(i), ++count;
        return count == 1 ? which : -1;
    }
    std::string text(const char* path) { return menu.get<TextMesh>(path)->text(); }

    MenuRig menu;
    BIKESelection* garage = nullptr;
};

}  // namespace

TEST_F(GarageTest, BrowsingWrapsAroundBothWaysAndShowsEachBikesRow) {
    open(0);
    ASSERT_TRUE(menu.t().tap("previous"));
    // One step back from bike 0 wraps to the last of the twelve, index 11.
    EXPECT_EQ(BIKESelection::BIKEIndex, 11);
    EXPECT_EQ(modelShown(), 11);
    EXPECT_EQ(text("Garage/Heading"), "MODEL : KTM 390 Duke");
    EXPECT_EQ(text("Garage/Price"), "PRice  :     70000 ");
    ASSERT_TRUE(menu.t().tap("next"));
    EXPECT_EQ(BIKESelection::BIKEIndex, 0);
    EXPECT_EQ(modelShown(), 0);
    EXPECT_EQ(text("Garage/Heading"), "MODEL : Hunter ");
    EXPECT_EQ(text("Garage/Speed"), "Top speed : 120 kmh");
    EXPECT_TRUE(menu.shown("Garage/play"));  // bike 0 is always owned
    EXPECT_FALSE(menu.shown("Garage/buyBIKE"));
    ASSERT_TRUE(menu.t().tap("next"));
    EXPECT_EQ(text("Garage/Heading"), "MODEL : Eagle");
    EXPECT_FALSE(menu.shown("Garage/play"));
    EXPECT_TRUE(menu.shown("Garage/buyBIKE"));
}

TEST_F(GarageTest, ExactlyThePriceBuysTheBikeThroughThePopup) {
    open(1000);
    // One step from bike 0 reaches bike 1, whose price of 1000 equals the whole wallet.
    ASSERT_TRUE(menu.t().tap("next"));
    ASSERT_TRUE(menu.t().tap("buyBIKE"));
    EXPECT_EQ(menu.screensShown(), std::vector<std::string>{"BuyPopup"});
    EXPECT_EQ(text("BuyPopup/Cost"), " 1000");
    EXPECT_EQ(buyPopUP::BIKECost, 1000);
    ASSERT_TRUE(menu.t().tap("YES"));
    // The default of -1 tells a stored balance of 0 from a missing key.
    EXPECT_EQ(Settings::getInt(keys::kTotalCoins, -1), 0);
    EXPECT_EQ(Settings::getInt("isBIKE1Purchased"), 1);
    // Buying bike 1 must not even create a key for another bike.
    for (int i = 2; i <= 11; ++i) EXPECT_FALSE(Settings::hasKey(keys::bikePurchased(i))) << i;
    EXPECT_EQ(menu.screensShown(), std::vector<std::string>{"Garage"});
    EXPECT_TRUE(menu.shown("Garage/play"));
    EXPECT_FALSE(menu.shown("Garage/buyBIKE"));
    ASSERT_TRUE(menu.t().tap("play"));
    EXPECT_EQ(menu.screensShown(), std::vector<std::string>{"Levels"});
}

TEST_F(GarageTest, OneCoinShortOpensTheCoinPacks) {
    // One coin below bike 1's price of 1000.
    open(999);
    ASSERT_TRUE(menu.t().tap("next"));
    ASSERT_TRUE(menu.t().tap("buyBIKE"));
    EXPECT_EQ(menu.screensShown(), std::vector<std::string>{"CoinPacks"});
    EXPECT_EQ(Settings::getInt(keys::kTotalCoins), 999);
}

TEST_F(GarageTest, NoSpendsNothing) {
    open(5000);
    // Three steps reach bike 3 at 4000. The 5000 coins would cover it, so it is the answer NO that
    // stops the purchase.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(menu.t().tap("next"));
    ASSERT_TRUE(menu.t().tap("buyBIKE"));
    EXPECT_EQ(text("BuyPopup/Cost"), " 4000");
    ASSERT_TRUE(menu.t().tap("NO"));
    EXPECT_EQ(Settings::getInt(keys::kTotalCoins), 5000);
    // Checks for the key itself: refusing must not store even a 0.
    EXPECT_FALSE(Settings::hasKey("isBIKE3Purchased"));
    EXPECT_EQ(menu.screensShown(), std::vector<std::string>{"Garage"});
    EXPECT_TRUE(menu.shown("Garage/buyBIKE"));
}

TEST_F(GarageTest, TheBackKeyReturnsToTheMainMenu) {
    open(0);
    menu.t().input().keyDown(Key::Escape);
    menu.frames(1);
    menu.t().input().keyUp(Key::Escape);
    menu.frames(1);
    EXPECT_EQ(menu.screensShown(), std::vector<std::string>{"MainMenuScreen"});
}

TEST_F(GarageTest, BackFromARunItShowsTheBikeLastRiddenAndBrowsesOnFromIt) {
    // The menu scene starts with its default model shown, while the chosen index lives on.
    Settings::setInt(keys::bikePurchased(3), 1);
    for (auto [index, owned] : {std::pair{3, true}, std::pair{5, false}}) {
        // Set before open, so that the garage in the newly loaded scene starts from this bike. The
        // second pass replaces the 4 that the first one's "next" left behind.
        BIKESelection::BIKEIndex = index;
        open(0);
        EXPECT_EQ(modelShown(), index);
        EXPECT_EQ(text("Garage/Heading"), index == 3 ? "MODEL : Racer-X" : "MODEL : KTM");
        EXPECT_EQ(menu.shown("Garage/play"), owned);
        EXPECT_EQ(menu.shown("Garage/buyBIKE"), !owned);
        ASSERT_TRUE(menu.t().tap("next"));
        EXPECT_EQ(modelShown(), index + 1);
    }
}
