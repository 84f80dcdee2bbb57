/*
 * Follows a run from scene start to its end: when the spawners are called, what a traffic tick
 * draws, how distance and coins reach the HUD, and how a run is recovered, ended and submitted.
 * Most of the state is static or kept in Settings, so a test writes it first, runs a frame or
 * calls the method, then reads it back. The spawn tests also share one Random generator: seeding
 * it again with the same value replays the draws, which lets a test predict the spawner's choice.
 */
#include "game/core/GamePlayController.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Random.h"
#include "game/RacerRig.h"
#include "game/bike/BIKECamera.h"
#include "game/bike/playerBIKEControl.h"
#include "game/core/SettingsKeys.h"
#include "game/hud/UIControl.h"
#include "game/menus/BIKESelection.h"
#include "game/powers/NitrousIndicator.h"
#include "game/services/ScoreManager.h"
#include "physics/Rigidbody.h"
#include "render/TextMesh.h"
#include "scene/Describe.h"
#include "settings/Settings.h"

using namespace nitro;
using namespace nitro::test;

namespace {

// A controller whose spawners only write down when they were called, so the schedule that
// OnGameStart sets up can be read off directly.
struct ScheduleProbe : GamePlayController {
    // Engine times of the calls, by spawner. Looking up a spawner that was never called gives an
    // empty list, which the scenes without trees rely on.
    std::map<std::string, std::vector<double>> calls;
    void note(const char* what) { calls[what].push_back(Time::timeAsDouble()); }
    // Emptied so that the probe sets up nothing by itself: its timers begin with the explicit
    // OnGameStart call.
    void start() override {}
    void update() override {}
    void traffic() { note("traffic"); }
    void powerups() { note("powerups"); }
    void ghosts() { note("ghosts"); }
    void trees() { note("trees"); }
    void coins() { note("coins"); }
    // Registers the recorders under the names the controller's timers call, so a timer lands here
    // and not in the real spawner. The names must match letter for letter, "generateSideTress"
    // included.
    static void describe(Describe<ScheduleProbe>& d) {
        d.base<GamePlayController>()
            .method("generateTrafficBIKEs", &ScheduleProbe::traffic)
            .method("generatePowerups", &ScheduleProbe::powerups)
            .method("generateGhosts", &ScheduleProbe::ghosts)
            .method("generateSideTress", &ScheduleProbe::trees)
            .method("generateCoins", &ScheduleProbe::coins);
    }
};

// Lists the due times up to and including `until`; the small slack keeps a last call that rounding
// has pushed just past it. First 25 and period 45 up to 70.5 give 25 and 70.
std::vector<double> expectedTimes(double first, double period, double until) {
    std::vector<double> out;
    for (double t = first; t <= until + 1e-9; t += period) out.push_back(t);
    return out;
}

// Times relative to `start`, each checked to within one frame after its due time.
void expectSchedule(const std::vector<double>& got, double start, const std::vector<double>& want,
                    double frame, const std::string& what) {
    // A different count ends the check here, before the loop could index past the end of `got`.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_GE(got[i] - start, want[i] - 1e-6) << what << " call " << i;
        EXPECT_LT(got[i] - start, want[i] + frame + 1e-6) << what << " call " << i;
    }
}

class RunControllerTest : public ::testing::Test {
  protected:
    // The ride starts at once (the tutorial has been seen three times).
    void startRiding() {
        // Must be stored before the scene loads, as the count decides at the start whether the
        // tutorial holds the ride back.
        Settings::setInt(keys::kTiltPlayTimes, 3);
        rig.load();
        rig.frames(2);
    }
    std::string coinsText() { return rig.get<TextMesh>("HUD/CoinContainer/CoinsText")->text(); }
    std::string distanceText() {
        return rig.get<TextMesh>("HUD/DistanceContainer/DistanceText")->text();
    }
    // The bike stops publishing its position; the test writes it instead.
    void holdBikeAt(float z) {
        rig.bike()->setEnabled(false);
        playerBIKEControl::thisPosition = {0, 0, z};
    }

    RacerRig rig;
};

}  // namespace

TEST_F(RunControllerTest, DistanceIsTheBikesForwardPositionInMetresRoundedHalfToEven) {
    startRiding();
    struct Case {
        float z;
        int recovery;  // stored lost-run distance, -1 for none
        int metres;
    };
    // The distance is (z + 1104.015) / 10, rounded, plus the recovered metres: z = 0 with 500
    // stored gives 110 + 500 = 610. The long fractions complete the float nearest to 1104.015 to
    // exactly 1105 and 1115, so the halves really are halves.
    const Case cases[] = {
        {-1104.015f, -1, 0},
        {0.0f, -1, 110},               // 110.4015
        {0.9849853515625f, -1, 110},   // exactly 110.5: to the even 110
        {10.9849853515625f, -1, 112},  // exactly 111.5: to the even 112
        {-1109.015f, -1, 0},           // -0.5: to the even 0
        {0.0f, 500, 610},
    };
    for (const Case& c : cases) {
        // The stored distance is changed in the middle of the ride and must count one frame later.
        // Having none is tested with the key absent, not with -1 stored under it.
        if (c.recovery >= 0)
            Settings::setInt(keys::kDistanceTravelledRecovery, c.recovery);
        else
            Settings::deleteKey(keys::kDistanceTravelledRecovery);
        holdBikeAt(c.z);
        rig.frames(1);
        EXPECT_EQ(GamePlayController::distanceTravelled, c.metres) << "z = " << c.z;
        // The text shows the value of the frame before.
        rig.frames(1);
        EXPECT_EQ(distanceText(), str(c.metres, " m")) << "z = " << c.z;
    }
}

TEST_F(RunControllerTest, FromItsFirstFrameTheDistanceIsThisRunsNeverTheLastRunsOrTheOrigins) {
    // The first run of the game (nothing published yet: z = 0 would read 110 m), and a run
    // played again after 500 m.
    const std::pair<Vec3, int> before[] = {{{0, 0, 0}, 0}, {{3, 0, 3895.985f}, 500}};
    // The second position is where a run of 500 m ends: (3895.985 + 1104.015) / 10 = 500.
    for (auto [position, distance] : before) {
        playerBIKEControl::thisPosition = position;
        GamePlayController::distanceTravelled = distance;
        rig.load();
        // Several frames, because the text lags one frame behind the value and a stale distance
        // could show up late. The bike's own ride does not disturb the zero: 3 frames at 30 units
        // per second are 1.5 units, or 0.15 m.
        for (int frame = 1; frame <= 3; ++frame) {
            rig.frames(1);
            EXPECT_EQ(distanceText(), "0 m") << "frame " << frame << " after " << distance;
            EXPECT_EQ(GamePlayController::distanceTravelled, 0) << "frame " << frame;
        }
    }
}

TEST_F(RunControllerTest, CoinTextIsPaddedToThreeDigitsAndNeverShortened) {
    startRiding();
    const std::pair<int, const char*> cases[] = {
        {0, "000"}, {7, "007"}, {57, "057"}, {1000, "1000"}, {1234, "1234"}};
    for (auto [count, shown] : cases) {
        GamePlayController::collectedCoinsCounts = count;
        // One frame is enough here: unlike the distance, the coin text shows the count of the
        // current frame.
        rig.frames(1);
        EXPECT_EQ(coinsText(), shown);
    }
}

TEST_F(RunControllerTest, SceneStartTakesTheCoinsOfALostRunAndCreatesTheChosenBike) {
    // The stored 41 must win over the 99 still in the static counter.
    Settings::setInt(keys::kCollectedCoinsRecovery, 41);
    BIKESelection::BIKEIndex = 7;
    GamePlayController::collectedCoinsCounts = 99;  // left over from an earlier run
    rig.load();
    rig.frames(1);
    EXPECT_EQ(GamePlayController::collectedCoinsCounts, 41);
    ASSERT_NE(rig.bikeObject(), nullptr);
    // The bike starts at the zero point of the distance, so a run begins at 0 m.
    EXPECT_EQ(rig.bikeObject()->transform().position().z, -1104.015f);
    // Camera and HUD must hold the bike created at run time, not merely some bike: one its
    // transform, the other its Rigidbody.
    EXPECT_EQ(rig.get<BIKECamera>("Main Camera")->targetTrans.get(),
              &rig.bikeObject()->transform());
    EXPECT_EQ(rig.get<UIControl>("HUD")->playerRigidBody.get(),
              rig.bikeObject()->getComponent<Rigidbody>());
}

TEST(RunControllerSchedule, SixTimersWithTheirFirstCallsAndPeriodsAndTreesOnlyOutsideCity) {
    struct Case {
        const char* scene;
        bool trees;
    };
    // The match is on lower-case "city" anywhere in the scene's name: "bigcityNight" has no trees,
    // while "CityLights" with its capital keeps them.
    const Case cases[] = {{"highWayGameplay", true},
                          {"cityGameplay", false},
                          {"CityLights", true},
                          {"bigcityNight", false}};
    QuietLog quiet;
    for (const Case& c : cases) {
        // Declared before the engine that reads from its directory, and so destroyed after it.
        RigAssets assets({c.scene});
        GameTestEngine t({.assetDir = assets.dir()});
        TypeRegistry::instance().add<ScheduleProbe>("ScheduleProbe");
        t.load(c.scene);
        auto* probe = t.scene().createObject("Probe")->addComponent<ScheduleProbe>();
        t.frames(3);
        // Taken right before OnGameStart with no frame in between, so all due times count from the
        // moment the timers are set.
        const double start = Time::timeAsDouble();
        probe->OnGameStart();
        // Half a second past the second ghost call at 70, and away from any whole second, so no
        // call falls due just at the cut.
        t.seconds(70.5f);
        const double kUntil = 70.5;
        const double f = t.frameTime();
        // Two timers drive the same spawner, one each second and one every third second. Together
        // they give 1, 2, 3, 3, 4, 5, 6, 6 and so on: 70 + 23 = 93 calls.
        std::vector<double> traffic = expectedTimes(1, 1, kUntil);
        for (double s : expectedTimes(3, 3, kUntil)) traffic.push_back(s);
        // The probe records in order of time and the lists are compared by index, so the two
        // series have to be merged.
        std::sort(traffic.begin(), traffic.end());
        expectSchedule(probe->calls["traffic"], start, traffic, f, str(c.scene, " traffic"));
        expectSchedule(probe->calls["powerups"], start, expectedTimes(15, 15, kUntil), f,
                       "power-ups");
        expectSchedule(probe->calls["ghosts"], start, expectedTimes(25, 45, kUntil), f, "ghosts");
        expectSchedule(probe->calls["coins"], start, expectedTimes(0, 2, kUntil), f, "coins");
        if (c.trees)
            expectSchedule(probe->calls["trees"], start, expectedTimes(0, 3, kUntil), f,
                           str(c.scene, " trees"));
        else
            EXPECT_TRUE(probe->calls["trees"].empty()) << c.scene;
    }
}

namespace {

// Draws of a fresh generator, to pick seeds whose first draws have a wanted shape.
std::vector<int> peek(uint64_t seed, int n) {
    // Reseeds the shared generator and leaves it advanced by n draws; whoever needs a known
    // sequence afterwards must seed again.
    Random::seed(seed);
    std::vector<int> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) out.push_back(Random::range(1, 11));
    return out;
}

// Returns the lowest seed whose first two draws satisfy `pred`, so the choice is the same on each
// run. If none fits, the test is marked as failed and goes on with seed 1.
template <class Pred>
uint64_t seedWhere(Pred pred) {
    for (uint64_t s = 1; s < 100000; ++s) {
        auto d = peek(s, 2);
        if (pred(d[0], d[1])) return s;
    }
    ADD_FAILURE() << "no seed found";
    return 1;
}

}  // namespace

TEST_F(RunControllerTest, TrafficTickAvoidsRepeatingTheLastTemplateAndDrawsLaneAndDistanceInOrder) {
    rig.load();  // the tutorial holds the ride back: only the test spawns
    rig.frames(2);
    GamePlayController* c = rig.controller();
    // Stays valid for the whole test, because no frame runs after this and the bike does not move.
    const float bikeZ = rig.bikeObject()->transform().position().z;

    struct Case {
        const char* what;
        bool firstIsLast;
        bool secondIsLast;
    };
    const Case cases[] = {{"first draw new", false, false},
                          {"first repeats, second new", true, false},
                          {"both repeat", true, true}};
    for (const Case& k : cases) {
        // Without a wanted repeat any seed will do, since lastRandom is set below to a value that
        // differs from the first draw.
        uint64_t seed = seedWhere([&](int a, int b) {
            if (!k.firstIsLast) return true;
            return k.secondIsLast ? a == b : a != b;
        });
        const int first = peek(seed, 1)[0] * 3;
        // Another valid template when the first draw must count as new: 12 gets 15 as the last
        // one, and 30 wraps round to 3.
        c->lastRandom = k.firstIsLast ? first : (first == 30 ? 3 : first + 3);
        const int lastBefore = c->lastRandom;

        // The expected draws, in the order the spawner makes them.
        Random::seed(seed);
        int i = 3 * Random::range(1, 11);
        bool spawns = true;
        // A repeat is drawn again just once. If that repeats too, the tick spawns nothing, so the
        // same template never comes twice in a row.
        if (i == lastBefore) {
            i = 3 * Random::range(1, 11);
            spawns = i != lastBefore;
        }
        // Lane before distance: each draw advances the generator, so swapping the two would change
        // both results. The distance is 18 or 19 tens on top of 200, which puts the car 380 or 390
        // ahead of the bike.
        const int lane = Random::range(0, 3);
        const int ahead = Random::range(18, 20);

        const int carsBefore = rig.countNamed("car");
        // Back to the start of the sequence, so the spawner meets the very draws predicted above.
        Random::seed(seed);
        c->generateTrafficBIKEs();
        if (!spawns) {
            EXPECT_EQ(rig.countNamed("car"), carsBefore) << k.what;
            // A skipped tick leaves the memory of the last template as it was.
            EXPECT_EQ(c->lastRandom, lastBefore) << k.what;
            continue;
        }
        EXPECT_EQ(c->lastRandom, i) << k.what;
        GameObject* car = rig.scene().find(str("car", i));
        ASSERT_NE(car, nullptr) << k.what;
        EXPECT_EQ(car->transform().position(),
                  Vec3(c->trafficPositions[lane], 0, bikeZ + 200 + 10.0f * ahead))
            << k.what;
        // Removed at once, since no frame runs between the cases and the car would otherwise be
        // counted or found by the next one.
        destroyImmediate(*car);
    }
}

TEST_F(RunControllerTest, TrafficUsesEveryLaneButTheLastAndASingleLaneAlways) {
    rig.load();
    rig.frames(2);
    GamePlayController* c = rig.controller();
    // Runs the spawner and collects the sideways positions of its cars, clearing them after each
    // tick. A tick may spawn nothing when both template draws repeat, so the number of ticks is
    // far larger than the number of lanes.
    auto lanesUsed = [&](int ticks) {
        std::set<float> xs;
        for (int n = 0; n < ticks; ++n) {
            c->generateTrafficBIKEs();
            for (GameObject* root : rig.scene().rootObjects())
                if (root->name().rfind("car", 0) == 0) {
                    xs.insert(root->transform().position().x);
                    destroyImmediate(*root);
                }
        }
        return xs;
    };
    // The lane index is drawn below the last one: with four lanes, 0 to 2. A list with one entry
    // has to be handled apart, or its only lane, which is also the last, would never be used.
    EXPECT_EQ(lanesUsed(200), (std::set<float>{-4.5f, -1.5f, 1.5f}));
    c->trafficPositions = {7.25f};
    EXPECT_EQ(lanesUsed(50), (std::set<float>{7.25f}));
}

TEST_F(RunControllerTest, RunEndCancelsSpawningDeletesTheLostRunAndOpensTheEndMenuTwoSecondsLater) {
    startRiding();
    rig.seconds(4);
    GamePlayController* c = rig.controller();
    ASSERT_TRUE(c->isInvoking("generateTrafficBIKEs"));
    // Stored only now, so that their absence after the raise shows that the run's end deleted
    // them.
    Settings::setInt(keys::kCollectedCoinsRecovery, 3);
    Settings::setInt(keys::kDistanceTravelledRecovery, 30);
    Settings::setInt(keys::kNitrousCountRecovery, 12);

    playerBIKEControl::gameEnded.raise(nullptr, EventArgs::empty());
    // All of it at once, inside the raise.
    EXPECT_FALSE(c->isInvoking("generateTrafficBIKEs"));
    EXPECT_FALSE(c->isInvoking("generateCoins"));
    EXPECT_TRUE(c->isInvoking("gameEndMenuActive"));
    EXPECT_FALSE(Settings::hasKey(keys::kCollectedCoinsRecovery));
    EXPECT_FALSE(Settings::hasKey(keys::kDistanceTravelledRecovery));
    EXPECT_FALSE(Settings::hasKey(keys::kNitrousCountRecovery));
    // Disabling stops the per-frame step, but the pending gameEndMenuActive timer still fires, as
    // the menu's opening below shows.
    EXPECT_FALSE(c->enabled());

    const int distance = GamePlayController::distanceTravelled;
    const int cars = rig.countNamed("car");
    // The checks close in on the two seconds: at 1.9 s the menu is still shut, at 2.05 s it is
    // open.
    rig.seconds(1.9f);
    EXPECT_FALSE(rig.find("EndMenu")->activeSelf());
    EXPECT_EQ(GamePlayController::distanceTravelled, distance);  // the per-frame step stopped
    EXPECT_LE(rig.countNamed("car"), cars);                      // no more spawns
    rig.seconds(0.15f);
    EXPECT_TRUE(rig.find("EndMenu")->activeSelf());
    EXPECT_TRUE(rig.find("EndUI")->activeSelf());
}

TEST(RunState, ChangesAreAnnouncedWithThePreviousStateAndRepeatsRaiseNothing) {
    QuietLog quiet;
    GameTestEngine t;
    std::vector<std::pair<GameState, GameState>> seen;
    // Subscribers receive the new state first and the old one second, the order of the expected
    // pairs below.
    GamePlayController::GameStateChanged.subscribe([&](GameState n, GameState o) {
        seen.push_back({n, o});
    });
    GamePlayController::setGameState(GameState::Prepare);  // the initial state
    EXPECT_TRUE(seen.empty());
    GamePlayController::setGameState(GameState::GameOver);
    GamePlayController::setGameState(GameState::GameOver);
    GamePlayController::setGameState(GameState::Prepare);
    EXPECT_EQ(seen, (std::vector<std::pair<GameState, GameState>>{
                        {GameState::GameOver, GameState::Prepare},
                        {GameState::Prepare, GameState::GameOver}}));
}

TEST(ScoreSubmission, StoresTheDistanceAsTextUnderTheModesKeyAndGoesPrepareThenGameOver) {
    struct Case {
        GamePlayController::GameMode mode;
        const char* key;  // "" for none
        GameState stateBefore;
    };
    const Case cases[] = {
        {GamePlayController::GameMode::CITY, "scoreCity", GameState::GameOver},
        {GamePlayController::GameMode::VILLAGE, "scoreVillage", GameState::Prepare},
        {GamePlayController::GameMode::DEFAULT, "", GameState::GameOver}};
    QuietLog quiet;
    for (const Case& c : cases) {
        GameTestEngine t;
        t.scene().createObject("Scores")->addComponent<Tolvo::ScoreManager>();
        t.frames(1);
        // Filling each key shows which one is written. The 8000 is also higher than the 1234
        // submitted, so the test proves that the last distance is stored even when it is lower.
        for (const char* k : keys::kScoreKeys) Settings::setString(k, "8000");
        GamePlayController::_gamemode = c.mode;
        // Written directly, not through setGameState, so that each case can begin in any state
        // without an announcement.
        GamePlayController::_gameState = c.stateBefore;
        GamePlayController::distanceTravelled = 1234;
        std::vector<std::pair<int, std::string>> scores;
        Tolvo::ScoreManager::ScoreUpdated.subscribe([&](int s, const std::string& k) {
            scores.push_back({s, k});
        });
        std::vector<std::pair<GameState, GameState>> states;
        GamePlayController::GameStateChanged.subscribe([&](GameState n, GameState o) {
            states.push_back({n, o});
        });

        GamePlayController::SubmitAchievemntandpLEaerboard();

        for (const char* k : keys::kScoreKeys)
            EXPECT_EQ(Settings::getString(k), std::string(k) == c.key ? "1234" : "8000") << k;
        if (*c.key)
            EXPECT_EQ(scores, (std::vector<std::pair<int, std::string>>{{1234, c.key}}));
        else
            EXPECT_TRUE(scores.empty());
        std::vector<std::pair<GameState, GameState>> want;
        // A step to the state already held is silent, so a run that begins in Prepare announces
        // only GameOver. From GameOver the detour through Prepare is what makes the new GameOver
        // heard at all.
        if (c.stateBefore != GameState::Prepare)
            want.push_back({GameState::Prepare, c.stateBefore});
        want.push_back({GameState::GameOver, GameState::Prepare});
        EXPECT_EQ(states, want);
    }
}

TEST(LostRun, RecoverStoresTheTruncatedNitrousDistanceAndCoinsAndResetDeletesThem) {
    QuietLog quiet;
    GameTestEngine t;
    NitrousIndicator::NitrousCount = 37.9f;
    GamePlayController::distanceTravelled = 812;
    GamePlayController::collectedCoinsCounts = 64;
    GamePlayController::RecoverLostGame();
    // 37.9 is cut to 37, not rounded to 38. The default of -1 tells a missing key from a stored
    // number.
    EXPECT_EQ(Settings::getInt(keys::kNitrousCountRecovery, -1), 37);
    EXPECT_EQ(Settings::getInt(keys::kDistanceTravelledRecovery, -1), 812);
    EXPECT_EQ(Settings::getInt(keys::kCollectedCoinsRecovery, -1), 64);
    // The keys are removed and not set to 0, so that hasKey can tell whether a lost run is
    // waiting.
    GamePlayController::ResetLostGame();
    EXPECT_FALSE(Settings::hasKey(keys::kNitrousCountRecovery));
    EXPECT_FALSE(Settings::hasKey(keys::kDistanceTravelledRecovery));
    EXPECT_FALSE(Settings::hasKey(keys::kCollectedCoinsRecovery));
}
