// A whole run of the real highway scene, headless, with a fixed seed: the ride starts after the
// tutorial, traffic comes and is overtaken, the road never ends, the bike crashes and the run's
// end pays its coins and stores its distance.

#include <gtest/gtest.h>

#include <string>

#include "game/RacerRig.h"
#include "game/bike/playerBIKEControl.h"
#include "game/core/GamePlayController.h"
#include "game/core/SettingsKeys.h"
#include "game/world/RoadGenerator.h"
#include "physics/Collider.h"
#include "settings/Settings.h"

using namespace nitro;
using namespace nitro::test;

namespace {

bool isTraffic(const GameObject& g) { return g.tag().find("trafficCar") != std::string::npos; }

}  // namespace

TEST(HighwayRun, RidesPastTrafficOnAnEndlessRoadCrashesAndPaysTheRun) {
    QuietLog quiet;
    GameTestEngine t({.seed = 7});
    t.load("highWayGameplay");
    t.frames(1);
    GamePlayController* controller = t.scene().findObjectOfType<GamePlayController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->playerObj);
    GameObject& bike = *controller->playerObj;
    playerBIKEControl* rider = bike.getComponent<playerBIKEControl>();
    const std::vector<RoadGenerator*> blocks = t.scene().findObjectsOfType<RoadGenerator>();
    ASSERT_GE(blocks.size(), 2u);

    const double start = Time::timeAsDouble();
    double firstTraffic = -1;
    bool overtook = false;
    float leastRoadAhead = 1e9f;
    bool steered = false;
    int frames = 0;
    // From the fourth second on, steer right until the bike is close to the lane at x = 3 and
    // ride on there, so traffic in that lane ends the run.
    while (rider->currentState == playerBIKEControl::playerstates::playerLive &&
           frames < 60 * 120) {
        const float elapsed = static_cast<float>(Time::timeAsDouble() - start);
        const Vec3 at = bike.transform().position();
        if (elapsed > 4 && !steered) {
            const bool inLane = at.x >= 2.3f;
            t.input().acceleration({inLane ? 0.0f : 0.5f, 0, 0});
            steered = inLane;
        }
        t.frames(1);
        ++frames;
        const float z = bike.transform().position().z;
        for (GameObject* g : t.scene().rootObjects()) {
            if (!isTraffic(*g) || g->isDestroyRequested()) continue;
            if (firstTraffic < 0) firstTraffic = Time::timeAsDouble() - start;
            if (g->transform().position().z < z - 5) overtook = true;
        }
        // The road under and ahead of the bike.
        float from = 1e9f, to = -1e9f;
        for (RoadGenerator* b : blocks) {
            Bounds box = b->getComponent<Collider>()->bounds();
            from = std::min(from, box.min().z);
            to = std::max(to, box.max().z);
        }
        EXPECT_LE(from, z) << "at " << elapsed << " s";
        leastRoadAhead = std::min(leastRoadAhead, to - z);
    }
    ASSERT_EQ(rider->currentState, playerBIKEControl::playerstates::Playerdead)
        << "no crash in two minutes";
    const float rode = static_cast<float>(Time::timeAsDouble() - start);
    EXPECT_GE(firstTraffic, 3.0 + 1.0 - 1e-6);  // three seconds of tutorial, then the first tick
    EXPECT_TRUE(overtook);
    EXPECT_GT(leastRoadAhead, 100);
    EXPECT_GT(GamePlayController::distanceTravelled, 100) << "rode " << rode << " s";
    EXPECT_TRUE(GamePlayController::isGameEnded);

    // Two seconds later the end menu opens and settles the run.
    t.seconds(2.5f);
    EXPECT_EQ(Settings::getInt(keys::kTotalCoins, -1), GamePlayController::collectedCoinsCounts);
    EXPECT_EQ(Settings::getString(keys::kScoreHighway),
              std::to_string(GamePlayController::distanceTravelled));
    EXPECT_EQ(GamePlayController::getGameState(), GameState::GameOver);
    EXPECT_FALSE(Settings::hasKey(keys::kCollectedCoinsRecovery));
}
