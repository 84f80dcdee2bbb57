/*
 * Checks that ServicesSystem delivers queued GameServices answers as frames run and signs the
 * player in after the first scene load. Both tests count callbacks before and after a frame, so an
 * answer given too early or twice is noticed.
 */
#include <gtest/gtest.h>

#include "scene/Engine.h"
#include "services/GameServices.h"
#include "services/ServicesModule.h"
#include "services/ServicesSystem.h"
#include "support/TestEngine.h"

using namespace nitro;

namespace {
// The game services are process-wide: every test starts and ends with none set up.
class ServicesSystemTest : public ::testing::Test {
  protected:
    void SetUp() override { GameServices::reset(); }
    void TearDown() override { GameServices::reset(); }
};
}  // namespace

TEST_F(ServicesSystemTest, AnswersArriveBetweenFramesNotDuringTheRequest) {
    test::TestEngine t{{.assetDir = "", .install = [](Engine& e) { installServicesSystem(e); }}};
    ASSERT_NE(t.engine().findSystem<ServicesSystem>(), nullptr);
    int delivered = 0;
    GameServices::post([&] { ++delivered; });
    EXPECT_EQ(delivered, 0);
    t.frames(1);
    EXPECT_EQ(delivered, 1);
    // An answer leaves the queue once delivered, so a second frame must not raise the count.
    t.frames(1);
    EXPECT_EQ(delivered, 1);
}

TEST_F(ServicesSystemTest, SignsThePlayerInOnceTheFirstSceneIsLive) {
    test::TestEngine t{{.assetDir = ""}};
    // Added by hand to pass the sign-in option; the test then calls afterSceneLoad() itself
    // instead of loading scenes.
    t.engine().addSystem(std::make_unique<ServicesSystem>(ServicesOptions{.signInAtStart = true}));
    int signedIn = 0;
    GameServices::signedIn().subscribe([&] { ++signedIn; });
    t.engine().findSystem<ServicesSystem>()->afterSceneLoad();
    t.engine().findSystem<ServicesSystem>()->afterSceneLoad();  // later loads do not sign in again
    // Even after two calls the event is still queued; the frame below delivers it, once.
    EXPECT_EQ(signedIn, 0);
    t.frames(1);
    EXPECT_EQ(signedIn, 1);
    EXPECT_TRUE(GameServices::isSignedIn());
}
