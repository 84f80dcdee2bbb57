// The golf coin wallet and characters: the stored balance and its announcements, unlocking with
// coins (exactly enough succeeds, one short changes nothing, a free one costs nothing), names
// keyed in upper case, the stored choice, and one wallet and one character keeper per process.

#include <gtest/gtest.h>

#include <vector>

#include "game/services/TemplateKeys.h"
#include "game/template/Character.h"
#include "game/template/CharacterManager.h"
#include "game/template/CoinManager.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "settings/Settings.h"
#include "support/GameTestEngine.h"

using namespace nitro;
using Tolvo::Character;
using Tolvo::CharacterManager;
using Tolvo::CoinManager;

namespace {

// The initial coins are set before the first frame, since the wallet takes them as its balance
// when the store holds none.
CoinManager& wallet(test::GameTestEngine& t, int initial, const char* name = "Wallet") {
    GameObject* go = t.scene().createObject(name);
    auto* w = go->addComponent<CoinManager>();
    w->initialCoins = initial;
    t.frames(1);
    return *w;
}

// The object stays inactive while the fields are filled in. Activating it runs the creation step,
// which must find the name already there to turn it into upper case; that name is also the key of
// the unlock flag.
Character& character(test::GameTestEngine& t, const char* name, int price, bool free = false) {
    GameObject* go = t.scene().createObject(name);
    go->setActive(false);
    auto* c = go->addComponent<Character>();
    c->characterName = name;
    c->price = price;
    c->isFree = free;
    go->setActive(true);  // created: the name turns upper case
    return *c;
}

}  // namespace

TEST(Wallet, KeepsItsBalanceInTheStoreAndAnnouncesEveryChange) {
    test::GameTestEngine t;
    CoinManager& w = wallet(t, 100);
    EXPECT_EQ(w.Coins(), 100) << "absent: the scene's initial coins";
    std::vector<int> heard;
    auto id = CoinManager::CoinsUpdated.subscribe([&](int c) { heard.push_back(c); });
    w.AddCoins(35);
    w.RemoveCoins(200);
    EXPECT_EQ(w.Coins(), -65) << "the wallet itself does not stop at zero";
    EXPECT_EQ(Settings::getInt(keys::kTolvoCoins, 0), -65);
    // 100 + 35 = 135, then 135 - 200 = -65. The listener receives the new balance, not the amount
    // added or removed.
    EXPECT_EQ(heard, (std::vector<int>{135, -65}));
    w.setCoins(7);  // the property sets only this copy
    EXPECT_EQ(Settings::getInt(keys::kTolvoCoins, 0), -65);
    // Reset reads the stored balance again, so the 7 is dropped. It does not go back to the
    // initial 100 coins while a stored value exists.
    w.Reset();
    EXPECT_EQ(w.Coins(), -65);
    // The event is static and the listener refers to a local vector, so it must be removed before
    // this test returns.
    CoinManager::CoinsUpdated.unsubscribe(id);
}

TEST(Wallet, ASecondWalletOrCharacterKeeperRemovesItself) {
    test::GameTestEngine t;
    CoinManager& first = wallet(t, 10);
    CoinManager& second = wallet(t, 99, "Wallet2");
    (void)second;
    t.frames(1);
    EXPECT_EQ(CoinManager::Instance(), &first);
    // The second wallet is looked up by name and not through its reference, which may no longer
    // point to a living object.
    EXPECT_EQ(GameObject::find("Wallet2"), nullptr);
    EXPECT_NE(GameObject::find("Wallet"), nullptr);

    auto* keeper = t.scene().createObject("Keeper")->addComponent<CharacterManager>();
    // The keeper created first stays the instance; the later one goes within the frame below.
    t.scene().createObject("Keeper2")->addComponent<CharacterManager>();
    t.frames(1);
    EXPECT_EQ(CharacterManager::Instance(), keeper);
    EXPECT_EQ(GameObject::find("Keeper2"), nullptr);
    // Both survive a scene change.
    t.load("Demo");
    t.frames(1);
    EXPECT_EQ(CoinManager::Instance(), &first);
    EXPECT_EQ(CharacterManager::Instance(), keeper);
}

// The prices lie around the balance of 100: 101 is refused and leaves both coins and store
// untouched, while 100 is accepted and leaves 0.
TEST(Wallet, UnlockingTakesExactlyThePriceOrChangesNothing) {
    test::GameTestEngine t;
    CoinManager& w = wallet(t, 100);
    Character& dear = character(t, "Dear", 101);
    Character& fair = character(t, "Fair", 100);
    Character& gift = character(t, "Gift", 500, true);
    EXPECT_FALSE(dear.Unlock());
    EXPECT_EQ(w.Coins(), 100);
    EXPECT_FALSE(dear.IsUnlocked());
    // The flag's key is the upper-case name itself, with no prefix.
    EXPECT_FALSE(Settings::hasKey("DEAR"));
    EXPECT_TRUE(fair.Unlock());
    EXPECT_EQ(w.Coins(), 0);
    EXPECT_EQ(Settings::getInt("FAIR", 0), 1);
    // The balance is 0 by now, so this succeeds because the flag is found before a price is asked
    // for.
    EXPECT_TRUE(fair.Unlock()) << "once bought, it stays bought for free";
    EXPECT_EQ(w.Coins(), 0);
    EXPECT_TRUE(gift.IsUnlocked());
    EXPECT_TRUE(gift.Unlock());
    EXPECT_EQ(w.Coins(), 0) << "a free character is never charged";
    // A free character counts as unlocked through isFree, so no flag is written for it.
    EXPECT_FALSE(Settings::hasKey("GIFT"));

    // Names differing only in case share one flag.
    Character& mixed = character(t, "fAiR", 999);
    // Its price of 999 plays no part: the upper-case name finds the flag that the purchase of Fair
    // stored.
    EXPECT_EQ(mixed.characterName, "FAIR");
    EXPECT_TRUE(mixed.IsUnlocked());
}

TEST(Wallet, TheChosenCharacterIsStoredAndClampedToTheList) {
    test::GameTestEngine t;
    auto* keeper = t.scene().createObject("Keeper")->addComponent<CharacterManager>();
    t.frames(1);
    EXPECT_EQ(keeper->CurrentCharacterIndex(), 0) << "absent: the first";
    // An empty list has no valid index, so callers must check for -1 before using the result.
    EXPECT_EQ(keeper->currentCharacterClamped(), -1) << "no list, no character";
    keeper->setCurrentCharacterIndex(7);
    // The index is stored as given, even with no characters to match it. Clamping happens on
    // reading: with 3 characters, 7 becomes 2.
    EXPECT_EQ(Settings::getInt(CharacterManager::CURRENT_CHARACTER_KEY, 0), 7);
    EXPECT_EQ(CharacterManager::CURRENT_CHARACTER_KEY, "TOLVO_CURRENT_CHARACTER");
    keeper->characters.resize(3);
    EXPECT_EQ(keeper->currentCharacterClamped(), 2) << "beyond the list: the last";
}
