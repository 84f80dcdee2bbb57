// The reward panel: a reward it takes is credited at once (a quit during the show loses
// nothing), the counter counts it up coin by coin, a second reward during the show is refused
// and not credited, and the panel cannot be closed until the show is over.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/template/CoinManager.h"
#include "game/template/RewardUIController.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "settings/Settings.h"
#include "support/GameTestEngine.h"
#include "ui/UiBuilder.h"
#include "ui/UiText.h"

using namespace nitro;
using Tolvo::CoinManager;
using Tolvo::RewardUIController;

TEST(RewardPanel, CreditsWhenItTakesARewardAndCountsItUp) {
    test::GameTestEngine t;
    auto* wallet = t.scene().createObject("Wallet")->addComponent<CoinManager>();
    GameObject& root = makeUiCanvas(t.scene(), "RewardUI", 0, false);
    auto* panel = root.addComponent<RewardUIController>();
    panel->animatedGiftBox =
        &makeUiElement(root, "Gift", UiAnchor::Center, {}, {200, 200}).transform();
    panel->reward = &makeUiElement(root, "Reward", UiAnchor::Center, {}, {200, 100});
    panel->congratsText = &makeUiElement(root, "Congrats", UiAnchor::Top, {}, {400, 80});
    panel->rewardText =
        &addUiText(makeUiElement(*panel->reward, "Amount", UiAnchor::Stretch, {}, {}), "", 60);
    t.frames(1);

    ASSERT_TRUE(panel->Reward(35));
    EXPECT_EQ(wallet->Coins(), 35) << "credited with the acceptance";
    EXPECT_EQ(Settings::getInt(CoinManager::PPK_COINS, 0), 35);
    EXPECT_FALSE(panel->Reward(50)) << "busy: refused";
    EXPECT_EQ(wallet->Coins(), 35) << "and nothing credited";
    panel->Close();
    EXPECT_TRUE(root.activeSelf()) << "no closing during the show";

    std::set<std::string> counted;
    for (int f = 0; f < 60 * 8 && panel->isRewarding; ++f) {
        t.frames(1);
        if (panel->reward->activeSelf()) counted.insert(panel->rewardText->text);
    }
    EXPECT_FALSE(panel->isRewarding) << "over in about 2.2 s + 0.03 s a coin + 3.2 s";
    for (int i = 1; i <= 35; ++i) EXPECT_TRUE(counted.count(std::to_string(i))) << i;
    EXPECT_EQ(panel->rewardText->text, "35");
    EXPECT_TRUE(panel->congratsText->activeSelf());
    EXPECT_FALSE(panel->animatedGiftBox->gameObject().activeSelf());
    EXPECT_EQ(wallet->Coins(), 35);
    panel->Close();
    EXPECT_FALSE(root.activeSelf());
}
