/*
 * Buys nitrous and magnets in the rig's shop and checks that coins, counts, lamps and texts change
 * together, or stay put when a purchase is refused. Each test calls open with the stock it needs
 * and then taps. The amounts sit right at the limits: 199 and 200 coins for nitrous, 999 and 1000
 * for a magnet, with stocks ending at 100 and 4. A refusal for lack of coins shows the coin packs,
 * while one at full stock stays in the shop.
 */
#include "game/menus/PurchaseItems.h"

#include <gtest/gtest.h>

#include "audio/AudioSource.h"
#include "game/core/SettingsKeys.h"
#include "game/menus/MenuRig.h"
#include "render/TextMesh.h"
#include "settings/Settings.h"

using namespace nitro;
using namespace nitro::test;

namespace {

class ShopTest : public ::testing::Test {
  protected:
    // All three values are stored before the load, and the last frame lets the shop run once
    // before its count and lamps are read. A second call in the same test starts over from the
    // main menu.
    void open(int coins, int nitrous = 0, int magnets = 0) {
        Settings::setInt(keys::kTotalCoins, coins);
        Settings::setInt(keys::kNitrousCount, nitrous);
        Settings::setInt(keys::kMagnetCount, magnets);
        menu.load();
        menu.frames(1);
        ASSERT_TRUE(menu.t().tap("Store"));
        menu.frames(1);
    }
    int coins() { return Settings::getInt(keys::kTotalCoins); }
    // Counts the visible lamps without telling which they are; each bool adds 0 or 1.
    int lampsLit() {
        int n = 0;
        for (int i = 1; i <= 4; ++i) n += menu.shown(str("Store/Lamp", i));
        return n;
    }

    MenuRig menu;
};

}  // namespace

TEST_F(ShopTest, NitrousCostsTwoHundredAndTooFewCoinsLeadToTheCoinPacks) {
    open(199);
    ASSERT_TRUE(menu.t().tap("BuyNitrous"));
    EXPECT_EQ(menu.screensShown(), std::vector<std::string>{"CoinPacks"});
    EXPECT_EQ(coins(), 199);
    EXPECT_EQ(Settings::getInt(keys::kNitrousCount), 0);

    // The first half ended on the coin packs, so the scene is loaded again. Now the coins match
    // the price exactly: 200 drop to 0 and 7 nitrous become 8.
    open(200, 7);
    EXPECT_EQ(menu.get<TextMesh>("Store/Count")->text(), "7");
    ASSERT_TRUE(menu.t().tap("BuyNitrous"));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(Settings::getInt(keys::kNitrousCount), 8);
    EXPECT_EQ(menu.get<TextMesh>("Store/Count")->text(), "8");
    EXPECT_EQ(menu.screensShown(), std::vector<std::string>{"Store"});
}

TEST_F(ShopTest, AtAHundredNitrousNothingIsBoughtOrSpent) {
    // 500 coins would pay for two, so it is the stock of 100 that refuses the purchase.
    open(500, 100);
    ASSERT_TRUE(menu.t().tap("BuyNitrous"));
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(Settings::getInt(keys::kNitrousCount), 100);
    EXPECT_EQ(menu.screensShown(), std::vector<std::string>{"Store"});
}

TEST_F(ShopTest, TheFourthMagnetIsTheLast) {
    open(1000, 0, 3);
    EXPECT_EQ(lampsLit(), 3);
    ASSERT_TRUE(menu.t().tap("BuyMagnet"));
    EXPECT_EQ(Settings::getInt(keys::kMagnetCount), 4);
    EXPECT_EQ(lampsLit(), 4);
    EXPECT_EQ(coins(), 0);
    // Refills the wallet so that the next refusal can't come from a lack of coins.
    Settings::setInt(keys::kTotalCoins, 5000);
    ASSERT_TRUE(menu.t().tap("BuyMagnet"));
    EXPECT_EQ(Settings::getInt(keys::kMagnetCount), 4);
    EXPECT_EQ(coins(), 5000);
    EXPECT_EQ(menu.screensShown(), std::vector<std::string>{"Store"});
}

TEST_F(ShopTest, AMagnetWithTooFewCoinsLeadsToTheCoinPacks) {
    // One coin short with one magnet owned, well below the limit of four, so the price alone
    // decides.
    open(999, 0, 1);
    ASSERT_TRUE(menu.t().tap("BuyMagnet"));
    EXPECT_EQ(menu.screensShown(), std::vector<std::string>{"CoinPacks"});
    EXPECT_EQ(Settings::getInt(keys::kMagnetCount), 1);
}

TEST_F(ShopTest, BuyButtonsClickTheBackButtonDoesNotAndLeadsBack) {
    open(0);
    auto* a = menu.get<AudioSource>("Sound/Src0");
    menu.seconds(0.3f);  // the main menu's click is over
    // Press and release are sent apart to listen in between: the press must be silent, and the
    // release leads back.
    ASSERT_TRUE(menu.t().press("BackBtn"));
    EXPECT_FALSE(a->isPlaying());
    ASSERT_TRUE(menu.t().release("BackBtn"));
    EXPECT_EQ(menu.screensShown(), std::vector<std::string>{"MainMenuScreen"});
    ASSERT_TRUE(menu.t().tap("Store"));
    // Lets the click of the tap on Store die away, so the sound heard next comes from BuyMagnet.
    // It plays on the press, even with no coins to buy anything.
    menu.seconds(0.5f);
    ASSERT_TRUE(menu.t().press("BuyMagnet"));
    EXPECT_TRUE(a->isPlaying());
}

TEST_F(ShopTest, TheWalletShowsCoinsAddedElsewhereWithinAFrameAndGAddsAThousand) {
    open(40);
    // Written straight to the settings, past the shop, so the wallet has to pick the change up by
    // itself.
    Settings::setInt(keys::kTotalCoins, 90);
    menu.frames(1);
    EXPECT_EQ(menu.get<TextMesh>("Wallet")->text(), "90");
    menu.t().input().keyDown(Key::G);
    // One frame with the key down adds 1000 once: 90 becomes 1090, and the wallet shows it in that
    // same frame.
    menu.frames(1);
    EXPECT_EQ(coins(), 1090);
    EXPECT_EQ(menu.get<TextMesh>("Wallet")->text(), "1090");
}
