/*
 * Checks the chase camera in the loaded ride: how it cycles through its views, where each view
 * places it relative to the bike, and how it drifts and comes to rest once the run has ended. The
 * fixture loads the scene, takes the controller away from the tutorial and runs two frames before
 * it fetches the camera through its static handle. The tests then set the view index, the bike's
 * position or the ended flag directly and read back the camera's index or transform.
 */
#include "game/bike/BIKECamera.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/RacerRig.h"
#include "game/core/GamePlayController.h"
#include "game/hud/TiltTuto.h"
#include "physics/Rigidbody.h"

using namespace nitro;
using namespace nitro::test;

namespace {

class ChaseCameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.load();
        rig.get<TiltTuto>("HUD/TutorialParent/Tutorial")->controller = nullptr;
        rig.frames(2);
        cam = BIKECamera::Static.get();
        ASSERT_NE(cam, nullptr);
    }
    RacerRig rig;
    BIKECamera* cam = nullptr;
};

}  // namespace

TEST_F(ChaseCameraTest, ViewsCycleBackToTheFirstAndASingleViewStaysPut) {
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        cam->ChangeCamera();
        seen.push_back(cam->camIndex);
    }
    // Three views wrap after index 2, so four changes from 0 give 1, 2, 0, 1.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
    cam->OffectTypes.resize(1);
    cam->camIndex = 0;
    cam->ChangeCamera();
    EXPECT_EQ(cam->camIndex, 0);
}

TEST_F(ChaseCameraTest, TheViewsXAndYAreWorldPlacesOnlyZFollowsTheBike) {
    Rigidbody* body = rig.bikeObject()->getComponent<Rigidbody>();
    Transform& camera = rig.find("Main Camera")->transform();
    for (int view = 0; view < 3; ++view) {
        cam->camIndex = view;
        // Off the centre line, a camera that followed the bike sideways would miss the view's own
        // x.
        body->setPosition({5, 0, body->position().z});  // at the road's edge
        rig.frames(1);
        const Vec3 o = cam->OffectTypes[view];
        const Vec3 bike = rig.bikeObject()->transform().position();
        EXPECT_EQ(camera.position().x, o.x) << view;
        EXPECT_EQ(camera.position().y, o.y) << view;
        EXPECT_FLOAT_EQ(camera.position().z, bike.z + o.z) << view;
        EXPECT_NEAR(Quat::angle(camera.rotation(), Quat::euler(cam->camRotations[view])), 0, 1e-3)
            << view;
    }
}

TEST_F(ChaseCameraTest, AfterTheRunItDriftsAFifthOfAUnitPerFrameForFourTenthsOfASecondThenRests) {
    Transform& camera = rig.find("Main Camera")->transform();
    GamePlayController::isGameEnded = true;
    std::vector<float> steps;
    Vec3 last = camera.position();
    const Vec3 forward = camera.forward();
    for (int i = 0; i < 40; ++i) {
        rig.frames(1);
        // Only movement along the forward axis taken before the loop counts, so each entry is one
        // frame's signed drift.
        steps.push_back(Vec3::dot(camera.position() - last, forward));
        last = camera.position();
    }
    int moving = 0;
    for (float s : steps)
        if (s > 0) {
            EXPECT_NEAR(s, 0.2f, 1e-4);
            ++moving;
        }
    // 0.4 s at 60 frames per second, give or take the frame on which the timer lands.
    EXPECT_GE(moving, 24);
    EXPECT_LE(moving, 25);
    // Frame 30 is half a second in, past the 25 moving frames allowed above, so from here the
    // camera must be exactly still.
    for (size_t i = 30; i < steps.size(); ++i) EXPECT_EQ(steps[i], 0);
}
