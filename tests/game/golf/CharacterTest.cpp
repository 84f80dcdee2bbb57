// The character screen on its real scene: the carousel of the shipped characters (locked ones
// black), a tap or a swipe bringing a neighbour to the centre, swipes too short or too steep
// moving nothing, the stored choice clamped to the list, and a character bought with coins
// and chosen that appears as the ball when "Main" loads.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "game/golf/BallCharacter.h"
#include "game/golf/CharacterScroller.h"
#include "game/golf/GolfGame.h"
#include "game/services/TemplateKeys.h"
#include "game/template/Character.h"
#include "game/template/CharacterManager.h"
#include "game/template/CoinManager.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "render/Renderer.h"
#include "scene/GameObject.h"
#include "settings/Settings.h"
#include "support/GameTestEngine.h"

using namespace nitro;
using namespace nitro::test;

namespace {

class Carousel {
  public:
    // The choice is stored before the scene loads, because the carousel takes its starting
    // character from it. The two frames then let the scene settle before a test looks at it.
    explicit Carousel(int storedIndex = 0) : t_({.games = {golfGame()}}) {
        Settings::setInt(keys::kTolvoCurrentCharacter, storedIndex);
        t_.load("CharacterSelection");
        t_.frames(2);
    }
    GameTestEngine& t() { return t_; }
    CharacterScroller& c() {
        return *GameObject::find("Carousel")->getComponent<CharacterScroller>();
    }
    // Looked up afresh on each call, so after a snap it gives the new centre character.
    Tolvo::Character& centred() { return *c().currentCharacter->getComponent<Tolvo::Character>(); }
    // A name that is not found counts as hidden, so a false result does not prove that the object
    // exists.
    bool shown(const char* name) {
        GameObject* g = GameObject::find(name);
        return g && g->activeInHierarchy();
    }
    Vec2 onScreen(GameObject& g) {
        Vec3 s = Camera::main()->worldToScreenPoint(g.transform().position());
        return {s.x, s.y};
    }
    // A tap on the carousel's character `i`, then time for the snap.
    void tapCharacter(size_t i) {
        // The position is read at the time of the tap, since each snap moves the characters. The
        // target has to be on the screen, which is why tests step from neighbour to neighbour.
        Vec2 at = onScreen(*c().listCharacter[i]);
        t_.input().pointerDown(at);
        // The press gets a frame of its own, and the release comes at the same point, so the
        // gesture has no length and cannot pass for a swipe.
        t_.frames(1);
        t_.input().pointerUp(at);
        t_.seconds(0.6f);
    }
    void drag(Vec2 from, Vec2 to, float seconds = 0.2f) {
        t_.drag(from, to, seconds);
        // The same wait as after a tap: the snap must be over before positions are compared.
        t_.seconds(0.6f);
    }

  private:
    GameTestEngine t_;
};

}  // namespace

TEST(Characters, TheCarouselShowsTenDistinctCharactersLockedOnesBlack) {
    Carousel g;
    auto& list = g.c().listCharacter;
    ASSERT_EQ(list.size(), 10u);
    std::set<std::string> names;
    int free = 0;
    std::set<int> prices;
    // The flag adds 1 to the count for each free character, while the price set drops duplicates.
    // With 3 of 10 free, 7 are for sale, so 7 entries in the set mean that no two prices are
    // equal.
    for (auto& ch : list) {
        auto* c = ch->getComponent<Tolvo::Character>();
        names.insert(c->characterName);
        free += c->isFree;
        if (!c->isFree) prices.insert(c->price);
        // The lock shows in the material's tint, which multiplies nothing away when white and is
        // zero in all four channels when locked.
        Color colour = ch->getComponent<Renderer>()->material()->getColor("_Color");
        if (c->IsUnlocked())
            EXPECT_EQ(colour, Color::white()) << c->characterName;
        else
            EXPECT_EQ(colour, Color(0, 0, 0, 0)) << c->characterName << " is a black silhouette";
    }
    EXPECT_EQ(names.size(), 10u);
    EXPECT_EQ(free, 3);
    EXPECT_EQ(prices.size(), 7u) << "every character for sale has its own price";
    EXPECT_EQ(g.centred().characterName, "CLASSIC");
    EXPECT_TRUE(g.shown("Interface/Bottom/selectButon"));
    EXPECT_FALSE(g.shown("Interface/Bottom/Price/PriceText")) << "a free one shows no price";
}

TEST(Characters, ATapOrASwipeBringsANeighbourToTheCentre) {
    Carousel g;
    g.tapCharacter(1);
    EXPECT_EQ(g.centred().characterName, "TENNIS");
    EXPECT_NEAR(g.c().currentCharacter->transform().position().x, g.c().centerPoint.x, 1e-3);
    EXPECT_TRUE(g.c().isCurrentCharacterRotating);
    // A swipe from right to left brings the next one.
    g.drag({420, 600}, {300, 600}, 0.25f);
    EXPECT_EQ(g.centred().characterName, "BEACH");
    // Too short, or drifting too far up or down: nothing moves and nothing snaps.
    Vec3 before = g.c().currentCharacter->transform().position();
    // Both drags last a single 60th of a second. The first covers just 3 pixels; the second goes
    // 120 sideways but also 100 vertically, so it is long enough and fails on its slope.
    g.drag({320, 600}, {317, 600}, 1 / 60.f);
    g.drag({320, 600}, {200, 700}, 1 / 60.f);
    EXPECT_EQ(g.centred().characterName, "BEACH");
    EXPECT_NEAR(g.c().currentCharacter->transform().position().x, before.x, 1e-4);
}

TEST(Characters, AStoredChoiceBeyondTheListIsTheLast) {
    // Index 99 in a list of ten comes down to 9, the last entry.
    Carousel g(99);
    EXPECT_EQ(g.centred().characterName, "PLANET");
    EXPECT_TRUE(g.shown("Interface/Bottom/lockButton")) << "100 coins do not buy it";
    EXPECT_FALSE(g.shown("Interface/Bottom/unlockButton"));
    EXPECT_TRUE(g.shown("Interface/Bottom/Price/PriceText"));
}

TEST(Characters, ACharacterBoughtAndChosenIsTheBallInMain) {
    Carousel g;
    // Each tap centres the next character and so brings the following one within reach: 0 to 1, 1
    // to 2, 2 to 3.
    for (size_t i = 1; i <= 3; ++i) g.tapCharacter(i);
    ASSERT_EQ(g.centred().characterName, "BASKET");
    ASSERT_TRUE(g.shown("Interface/Bottom/unlockButton")) << "100 coins buy it";
    ASSERT_TRUE(g.t().tap("unlockButton"));
    // The purchase takes all 100 coins, so the price is exactly 100.
    EXPECT_EQ(Tolvo::CoinManager::Instance()->Coins(), 0);
    // The unlock is stored under the character's own name, with 1 for bought.
    EXPECT_EQ(Settings::getInt("BASKET", 0), 1);
    EXPECT_EQ(g.c().currentCharacter->getComponent<Renderer>()->material()->getColor("_Color"),
              Color::white());
    // The buttons change over on the frame after the purchase, so the select button can be checked
    // only then.
    g.t().frames(1);
    ASSERT_TRUE(g.shown("Interface/Bottom/selectButon"));
    ASSERT_TRUE(g.t().tap("selectButon"));
    g.t().frames(2);
    // The default of -1 tells a missing entry from a stored index.
    EXPECT_EQ(Settings::getInt(keys::kTolvoCurrentCharacter, -1), 3);
    GameObject* ball = GameObject::findWithTag("Player");
    ASSERT_TRUE(ball) << "back in Main";
    auto* look = ball->getComponent<BallCharacter>();
    // Both pointers are checked here because the lines below follow them.
    ASSERT_TRUE(look && look->character);
    EXPECT_EQ(look->characterIndex, 3);
    EXPECT_EQ(look->character->getComponent<Tolvo::Character>()->characterName, "BASKET");
    EXPECT_FALSE(look->plainBall->enabled()) << "the plain ball picture gives way";
}
