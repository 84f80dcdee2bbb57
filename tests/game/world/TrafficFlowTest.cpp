// Five minutes of the real highway traffic, ridden as a ghost (the bike passes through every
// vehicle, so nothing ends the ride): every vehicle that goes is followed to the moment it goes,
// and heavy vehicles keep coming for the whole ride.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/RacerRig.h"
#include "game/bike/playerBIKEControl.h"
#include "game/core/GamePlayController.h"
#include "game/core/SettingsKeys.h"
#include "game/hud/UIControl.h"
#include "game/world/JustOneHeavyVechileOnScene.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "settings/Settings.h"

using namespace nitro;
using namespace nitro::test;

namespace {

struct Followed {
    Ref<GameObject> car;
    std::string name;
    float z = 0;        // where it was in the last frame it lived
    float bikeZ = 0;    // where the bike was then
    bool seen = false;  // some renderer of it was in a camera's view then
    bool heavy = false;
};

bool seenNow(GameObject& car) {
    for (Renderer* r : car.getComponentsInChildren<Renderer>())
        if (r->isVisible()) return true;
    return false;
}

}  // namespace

TEST(TrafficFlow, InFiveMinutesNoVehicleVanishesInViewAheadAndHeavyVehiclesKeepComing) {
    QuietLog quiet;
    GameTestEngine t({.frameTime = 1.0f / 30.0f, .seed = 11});
    Settings::setInt(keys::kTiltPlayTimes, 3);  // the ride starts at once
    t.load("highWayGameplay");
    t.frames(1);
    auto* controller = t.scene().findObjectOfType<GamePlayController>();
    ASSERT_TRUE(controller && controller->playerObj);
    GameObject& bike = *controller->playerObj;
    const float farClip = Camera::main()->farClipPlane;

    std::vector<Followed> live;
    int removed = 0, removedAhead = 0, removedInView = 0, heavySeen = 0;
    float closestInView = 1e9f;
    std::vector<std::string> vanished;
    double lastHeavy = Time::timeAsDouble(), longestWithoutHeavy = 0;
    const double start = Time::timeAsDouble();
    float weave = 0.5f;
    while (Time::timeAsDouble() - start < 300) {
        playerBIKEControl::_gFlag = true;  // a ghost the whole way
        // Every 30 s: five seconds braking (slower than the traffic), then five on nitrous.
        const int phase = static_cast<int>(Time::timeAsDouble() - start) % 30;
        UIControl::isBrakesOn = phase >= 20 && phase < 25;
        playerBIKEControl::isDoubleSpeed = phase >= 25 ? 1.8f : 1.0f;
        // Swing across the lanes every few seconds, as a player would.
        const float x = bike.transform().position().x;
        if (x > 5.5f) weave = -0.5f;
        if (x < -5.5f) weave = 0.5f;
        t.input().acceleration({weave, 0, 0});
        t.frames(1);
        const float bikeZ = bike.transform().position().z;
        ASSERT_EQ(bike.getComponent<playerBIKEControl>()->currentState,
                  playerBIKEControl::playerstates::playerLive);

        // Those that went this frame.
        for (Followed& f : live) {
            if (f.car) continue;
            ++removed;
            if (f.z > f.bikeZ) {
                ++removedAhead;
                if (f.seen || f.z - f.bikeZ < farClip) {
                    ++removedInView;
                    closestInView = std::min(closestInView, f.z - f.bikeZ);
                    vanished.push_back(str(f.name, " ", f.z - f.bikeZ, " ahead at ",
                                           Time::timeAsDouble() - start, " s"));
                }
            }
        }
        std::erase_if(live, [](const Followed& f) { return !f.car; });

        bool heavyOnRoad = false;
        for (GameObject* g : t.scene().rootObjects()) {
            if (g->tag().find("trafficCar") == std::string::npos || g->isDestroyRequested())
                continue;
            auto it = std::find_if(live.begin(), live.end(),
                                   [&](const Followed& f) { return f.car.get() == g; });
            if (it == live.end()) {
                const bool heavy = g->getComponent<JustOneHeavyVechileOnScene>() != nullptr;
                live.push_back({g, g->name(), 0, 0, false, heavy});
                it = live.end() - 1;
                if (heavy) ++heavySeen;
            }
            it->z = g->transform().position().z;
            it->bikeZ = bikeZ;
            it->seen = seenNow(*g);
            heavyOnRoad = heavyOnRoad || it->heavy;
        }
        if (heavyOnRoad) lastHeavy = Time::timeAsDouble();
        longestWithoutHeavy = std::max(longestWithoutHeavy, Time::timeAsDouble() - lastHeavy);
    }
    std::string list;
    for (const std::string& v : vanished) list += "\n  " + v;
    RecordProperty("removed", removed);
    std::printf(
        "[ traffic ] %d removed, %d ahead of the bike, %d of them in view (closest %.0f); "
        "%d heavy vehicles, longest without one %.1f s\n",
        removed, removedAhead, removedInView, closestInView, heavySeen, longestWithoutHeavy);
    EXPECT_GT(removed, 200);
    EXPECT_EQ(removedInView, 0) << list;
    EXPECT_GT(heavySeen, 10);
    EXPECT_LT(longestWithoutHeavy, 60);
}
