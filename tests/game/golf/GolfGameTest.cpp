// The golf library is built and linked without the motorbike game's (this program links no
// racer code): registering the golf game brings the template services it shares, and leaves
// the template's run listeners unconnected.

#include <gtest/gtest.h>

#include "GolfRig.h"
#include "game/golf/GolfGame.h"
#include "game/services/RacerLink.h"
#include "scene/TypeRegistry.h"

namespace nitro {

TEST(GolfGame, RegistersTheTemplateServicesWithoutTheRacer) {
    registerGolfTypes();
    auto& types = TypeRegistry::instance();
    for (const char* name : {"ScoreManager", "ScoreReporter", "AchievementUnlocker"})
        EXPECT_NE(types.find(name), nullptr) << name;
    EXPECT_EQ(types.find("GamePlayController"), nullptr);
    EXPECT_EQ(Tolvo::RacerLink::gameStateChanged, nullptr);
}

TEST(GolfGame, ItsSceneComesAfterTheRacersInTheBuild) {
    test::GolfRig g(1, false);
    const auto& scenes = g.t().engine().buildScenes();
    // The golf game's scenes close the list: its first, then the character screen.
    ASSERT_GE(scenes.size(), 2U);
    EXPECT_EQ(scenes[scenes.size() - 2], golfGame().firstScene);
    EXPECT_EQ(scenes.back(), "CharacterSelection");
    EXPECT_EQ(golfGame().firstScene, "Main");
    EXPECT_EQ(g.t().engine().activeSceneName(), "Main");
}

}  // namespace nitro
