/*
 * Checks the in-run panel: brake, nitrous, pause and camera buttons, the speed needle, and what is
 * left of a run when the player replays, continues or leaves. Input goes through the real pointer
 * and touch path, and results are read from the panel's textures, the shared static state and the
 * scene objects. A press or release takes effect when a frame runs, so the order of input and
 * frames matters. Much of the state is static or saved, so tests that load repeatedly clear the
 * settings between their cases.
 */
#include "game/hud/UIControl.h"

#include <gtest/gtest.h>

#include "game/RacerRig.h"
#include "game/bike/BIKECamera.h"
#include "game/bike/playerBIKEControl.h"
#include "game/core/GamePlayController.h"
#include "game/core/SettingsKeys.h"
#include "game/hud/TiltTuto.h"
#include "game/menus/BIKESelection.h"
#include "game/menus/levelSelection.h"
#include "game/powers/NitrousIndicator.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "settings/Settings.h"

using namespace nitro;
using namespace nitro::test;

namespace {

class PanelTest : public ::testing::Test {
  protected:
    // Takes the controller from the tutorial before the first frame, unless a test passes false
    // because it needs the tutorial to start the ride itself. The panel pointer is read after the
    // load and is replaced by the next start.
    void start(bool holdTraffic = true) {
        rig.load();
        if (holdTraffic) rig.get<TiltTuto>("HUD/TutorialParent/Tutorial")->controller = nullptr;
        rig.frames(2);
        ui = UIControl::Static.get();
        ASSERT_NE(ui, nullptr);
    }
    // Which of its two looks a surface shows: 0 normal, 1 pressed, -1 neither.
    int look(const Ref<MeshRenderer>& r, const std::vector<std::shared_ptr<Texture>>& tex) {
        // The textures are compared by identity, not by content, so the renderer must hold the
        // very texture from the panel's list.
        const auto& t = r->material()->mainTexture();
        return t == tex[0] ? 0 : t == tex[1] ? 1 : -1;
    }
    // Pointer down or up at a point of the screen where no button is.
    void pointerOnNothing(bool down) {
        const Vec2 p{320, 600};
        // The pointer is moved first, so that a release happens here and not over the button
        // pressed before.
        rig.t().input().pointerMove(p);
        if (down)
            rig.t().input().pointerDown(p);
        else
            rig.t().input().pointerUp(p);
        rig.frames(1);
    }
    bool shown(const char* path) { return rig.find(path)->activeSelf(); }

    RacerRig rig;
    UIControl* ui = nullptr;
};

}  // namespace

TEST_F(PanelTest, BrakingLastsFromThePressToAnyRelease) {
    start();
    // The first pass releases over a different button, the second over none. Both must end the
    // braking, so where the pointer is lifted does not matter.
    for (bool releaseOnButton : {true, false}) {
        ASSERT_TRUE(rig.t().press("BrakeButton"));
        EXPECT_TRUE(UIControl::isBrakesOn);
        EXPECT_EQ(look(ui->brakeRenderer, ui->brakeButtonTex), 1);
        if (releaseOnButton)
            ASSERT_TRUE(rig.t().release("NitrousButton"));
        else
            pointerOnNothing(false);
        EXPECT_FALSE(UIControl::isBrakesOn) << releaseOnButton;
        EXPECT_EQ(look(ui->brakeRenderer, ui->brakeButtonTex), 0);
    }
}

TEST_F(PanelTest, NitrousStopsOnlyOnAReleaseOverItsButton) {
    start();
    // Enough stock for the burn to start and last through the test; the end of the test shows that
    // 1 is too little.
    NitrousIndicator::NitrousCount = 80;
    ASSERT_TRUE(rig.t().press("NitrousButton"));
    EXPECT_TRUE(NitrousIndicator::Static->isNitrousOn);
    EXPECT_EQ(look(ui->nitrousButtonRenderer, ui->nitrousButton), 1);
    pointerOnNothing(false);
    EXPECT_TRUE(NitrousIndicator::Static->isNitrousOn);  // the finger slid off: it burns on
    // The look and the burn part here: the button is drawn as normal on any release, while the
    // burn and its 1.8 speed factor go on.
    EXPECT_EQ(look(ui->nitrousButtonRenderer, ui->nitrousButton), 0);
    EXPECT_EQ(playerBIKEControl::isDoubleSpeed, 1.8f);
    // Pressing again does not switch it off by itself; the tap ends with a release over the
    // button, and that stops the burn.
    ASSERT_TRUE(rig.t().tap("NitrousButton"));
    EXPECT_FALSE(NitrousIndicator::Static->isNitrousOn);
    EXPECT_EQ(playerBIKEControl::isDoubleSpeed, 1.0f);

    NitrousIndicator::NitrousCount = 1;
    ASSERT_TRUE(rig.t().press("NitrousButton"));
    EXPECT_FALSE(NitrousIndicator::Static->isNitrousOn);
    EXPECT_EQ(look(ui->nitrousButtonRenderer, ui->nitrousButton), 0);
}

// Two thumbs on a phone: the first finger is the pointer, the second only a touch.
TEST_F(PanelTest, OneFingerBrakesWhileAnotherBurnsNitrous) {
    start();
    NitrousIndicator::NitrousCount = 80;
    // Both points are looked up once and used for the presses and the lifts, since a lift over the
    // nitrous button is what ends its burn.
    auto brake = rig.t().pointOf("BrakeButton"), nitrous = rig.t().pointOf("NitrousButton");
    ASSERT_TRUE(brake && nitrous);
    // Both orders of lifting are tried. Each pass ends with both fingers up, so the next one
    // starts with neither brake nor nitrous on.
    for (bool brakeLiftsFirst : {false, true}) {
        rig.t().input().pointerDown(*brake);
        // The number names the finger, and the same one must be given when it is lifted.
        rig.t().input().fingerDown(7, *nitrous);
        rig.frames(1);
        EXPECT_TRUE(UIControl::isBrakesOn);
        EXPECT_TRUE(NitrousIndicator::Static->isNitrousOn);
        EXPECT_EQ(look(ui->brakeRenderer, ui->brakeButtonTex), 1);
        EXPECT_EQ(look(ui->nitrousButtonRenderer, ui->nitrousButton), 1);
        if (brakeLiftsFirst) {
            // Lifting the first finger is a release away from the nitrous button. It must not
            // change that button's look, which the second finger still holds down.
            rig.t().input().pointerUp(*brake);
            rig.frames(1);
            EXPECT_FALSE(UIControl::isBrakesOn);
            EXPECT_TRUE(NitrousIndicator::Static->isNitrousOn);  // its finger is still down
            EXPECT_EQ(look(ui->nitrousButtonRenderer, ui->nitrousButton), 1);
            rig.t().input().fingerUp(7, *nitrous);
            rig.frames(1);
        } else {
            rig.t().input().fingerUp(7, *nitrous);
            rig.frames(1);
            EXPECT_FALSE(NitrousIndicator::Static->isNitrousOn);
            EXPECT_TRUE(UIControl::isBrakesOn) << "the first finger still holds the brake";
            EXPECT_EQ(look(ui->brakeRenderer, ui->brakeButtonTex), 1);
            rig.t().input().pointerUp(*brake);
            rig.frames(1);
        }
        EXPECT_FALSE(UIControl::isBrakesOn);
        EXPECT_FALSE(NitrousIndicator::Static->isNitrousOn);
        EXPECT_EQ(look(ui->brakeRenderer, ui->brakeButtonTex), 0);
    }
    // A second finger's tap within one frame still presses and releases.
    rig.t().input().fingerDown(3, *nitrous);
    rig.t().input().fingerUp(3, *nitrous);
    rig.frames(1);
    // Both events arrive before the same frame, but they are spread over two: the press shows
    // after the first and the release after the second. Handling both at once would leave no frame
    // with nitrous on.
    EXPECT_TRUE(NitrousIndicator::Static->isNitrousOn);
    rig.frames(1);
    EXPECT_FALSE(NitrousIndicator::Static->isNitrousOn);
}

TEST_F(PanelTest, PauseActsOnReleaseOverItsButtonAndResumeRestoresTheDisplay) {
    start();
    const char* hud[] = {"HUD/CoinContainer", "HUD/DistanceContainer", "HUD/NitrousUi",
                         "HUD/pauseIngame", "HUD/GhostUi"};
    ASSERT_TRUE(rig.t().press("pauseIngame"));
    EXPECT_EQ(look(ui->pauseButtonRenderer, ui->pauseButtonTex), 1);
    // Released away from the button, the press is dropped: time keeps running and no menu opens.
    pointerOnNothing(false);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(shown("HUD/PauseMenu"));

    ASSERT_TRUE(rig.t().tap("pauseIngame"));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(shown("HUD/PauseMenu"));
    // The whole display is hidden while paused, and the same list is used after resuming to see
    // that each part came back.
    for (const char* p : hud) EXPECT_FALSE(shown(p)) << p;

    ASSERT_TRUE(rig.t().tap("resume"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(shown("HUD/PauseMenu"));
    for (const char* p : hud) EXPECT_TRUE(shown(p)) << p;
}

TEST_F(PanelTest, WhilePausedNitrousStandsStillButTheNeedleStillCreeps) {
    start();
    NitrousIndicator::NitrousCount = 80;
    ASSERT_TRUE(rig.t().press("NitrousButton"));
    // The release away from the button leaves the nitrous burning, so the stock would fall during
    // the next second if the pause did not hold it.
    pointerOnNothing(false);  // burning on
    ASSERT_TRUE(rig.t().tap("pauseIngame"));
    const float stock = NitrousIndicator::NitrousCount;
    Transform& needle = rig.find("HUD/Needle")->transform();
    Quat before = needle.rotation();
    // Game time is stopped at scale 0, so whatever still moves in this second does not depend on
    // it. The stock must stay exactly equal, while the needle must turn by more than one degree.
    rig.seconds(1);
    EXPECT_EQ(NitrousIndicator::NitrousCount, stock);
    EXPECT_GT(Quat::angle(needle.rotation(), before), 1);
}

TEST(PanelNeedle, TheChosenBikesIndexIsAddedToEveryNeedleTarget) {
    // Each reading needs a rig of its own, so that the tremble starts from the same seed. The
    // index is set before the load, and the same number of frames is run.
    auto needleAfter = [](int bikeIndex, int frames) {
        RacerRig rig;
        BIKESelection::BIKEIndex = bikeIndex;
        rig.load();
        rig.get<TiltTuto>("HUD/TutorialParent/Tutorial")->controller = nullptr;
        rig.frames(frames);
        float z = rig.find("HUD/Needle")->transform().eulerAngles().z;
        // Brings angles from 0 to 360 into the range around zero, so 359 becomes -1 and
        // differences near zero stay small.
        return z > 180 ? z - 360 : z;
    };
    // The same seed gives the same tremble, so the two needles differ by the offset alone (the
    // needle goes a hundredth of the way each frame: after 600 frames it has gone 99.8 %).
    const float base = needleAfter(0, 600);
    // The tremble between -3 and 2 is centred on -0.5, and 2.5 is half its width.
    EXPECT_NEAR(base, 30 - 0.5f, 2.5f);  // near [0], trembling between -3 and 2
    // The needle covers 1 - 0.99^600, about 0.998 of the way, so an index of 5 shows as about 4.99
    // degrees and 3 as about 2.99.
    EXPECT_NEAR(needleAfter(5, 600) - base, 5 * (1 - std::pow(0.99f, 600.0f)), 0.02f);
    EXPECT_NEAR(needleAfter(3, 600) - base, 3 * (1 - std::pow(0.99f, 600.0f)), 0.02f);
}

TEST_F(PanelTest, TheCameraButtonChangesTheViewOnRelease) {
    start();
    BIKECamera* cam = BIKECamera::Static.get();
    ASSERT_TRUE(rig.t().press("CameraChangeAngleBtn"));
    // The press alone changes the button's look but not the view.
    EXPECT_EQ(cam->camIndex, 0);
    EXPECT_EQ(look(ui->CameraChangeAngleRenderer, ui->CameraChangeAngleText), 1);
    ASSERT_TRUE(rig.t().release("CameraChangeAngleBtn"));
    EXPECT_EQ(cam->camIndex, 1);
    EXPECT_EQ(look(ui->CameraChangeAngleRenderer, ui->CameraChangeAngleText), 0);
}

TEST_F(PanelTest, TheRunsEndHidesTheDisplay) {
    start();
    // The event is raised directly, with no crash and no frame in between, so the display must be
    // hidden by the event's own handlers.
    playerBIKEControl::gameEnded.raise(nullptr, EventArgs::empty());
    for (const char* p : {"HUD/PauseMenu", "HUD/CoinContainer", "HUD/DistanceContainer",
                          "HUD/NitrousUi", "HUD/pauseIngame", "HUD/GhostUi"})
        EXPECT_FALSE(shown(p)) << p;
}

namespace {

// Ends the run of the rig and has the lost run stored, as a completed rewarded video does.
void endAndStoreLostRun(RacerRig& rig) {
    playerBIKEControl::gameEnded.raise(nullptr, EventArgs::empty());
    rig.seconds(2 + 5.5f);  // the end menu is up and its buttons have slid in
    // The values are written after the end and just before storing, so that these are the ones
    // saved. The 37.8 has a fraction on purpose: the continued run is expected to start with 37.
    GamePlayController::collectedCoinsCounts = 40;
    GamePlayController::distanceTravelled = 300;
    NitrousIndicator::NitrousCount = 37.8f;
    GamePlayController::RecoverLostGame();
}

}  // namespace

TEST_F(PanelTest, PlayAgainDiscardsTheLostRunAndAContinueStartsFromIt) {
    struct Case {
        bool viaContinue;
        int coins;
        float nitrous;
        int distanceFrom;
    };
    // A plain replay starts with no coins, the 20 nitrous from the settings and distance 0. A
    // continue takes 40 coins, 37 nitrous and 300 of distance from the stored run instead.
    for (const Case& c : {Case{false, 0, 20, 0}, Case{true, 40, 37, 300}}) {
        Settings::setInt(keys::kNitrousCount, 20);
        start();
        endAndStoreLostRun(rig);
        // This reference turns empty once its object is destroyed, which later proves that the
        // scene was really reloaded and not just reset.
        Ref<GamePlayController> old = rig.controller();
        if (c.viaContinue) {
            ui->PlayAfterwatchingAds();
            rig.frames(1);
        } else {
            ASSERT_TRUE(rig.t().tap("PlayAgain"));
        }
        EXPECT_TRUE(shown("HUD/Loading"));
        EXPECT_FALSE(shown("EndMenu"));
        // Checked before the reload: a replay has already removed the stored run, while a continue
        // must keep it for the new scene to read.
        EXPECT_EQ(Settings::hasKey(keys::kCollectedCoinsRecovery), c.viaContinue);
        rig.seconds(0.6f);  // reloaded
        ASSERT_FALSE(old);  // the scene was reloaded
        EXPECT_FALSE(GamePlayController::isGameEnded);
        EXPECT_EQ(GamePlayController::collectedCoinsCounts, c.coins) << c.viaContinue;
        EXPECT_EQ(NitrousIndicator::NitrousCount, c.nitrous) << c.viaContinue;
        // The new ride is already moving after the reload, so the distance may be a little past
        // its start, but less than 5.
        EXPECT_GE(GamePlayController::distanceTravelled, c.distanceFrom);
        EXPECT_LT(GamePlayController::distanceTravelled, c.distanceFrom + 5);
        // Removes the stored run and counts, so the second case starts without traces of the
        // first.
        Settings::deleteAll();
    }
}

TEST_F(PanelTest, LeavingAPausedRunLeavesTheNextSceneRunning) {
    enum Way { kMainMenu, kPlayAgain, kContinue };
    for (Way way : {kMainMenu, kPlayAgain, kContinue}) {
        // The menu scene starts a scaled one-second wait at once.
        rig.assets().writeScene("MainMenu",
                                R"({"name": "Spinner", "components": [{"type": "LoadingSpin"}]})");
        // The scene that the menu's wait leads to, so arriving there shows that the wait ended.
        levelSelection::levelName = "cityGameplay";
        // The tutorial keeps its controller here, because the last check needs it to start the
        // ride in the new run.
        start(false);
        if (way != kMainMenu) {
            rig.controller()->gameEndMenuActive();
            rig.seconds(5.5f);  // its buttons have slid in
        }
        ASSERT_TRUE(rig.t().tap("pauseIngame"));
        ASSERT_EQ(Time::timeScale(), 0);
        if (way == kMainMenu) {
            ASSERT_TRUE(rig.t().tap("mainmenu"));
            EXPECT_EQ(rig.t().engine().activeSceneName(), "MainMenu");
            // Longer than the one-second wait. If the pause's time scale of 0 were carried into
            // the menu, the wait would not end and the scene would stay MainMenu.
            rig.seconds(1.2f);
            EXPECT_EQ(rig.t().engine().activeSceneName(), "cityGameplay")
                << "the menu's wait ended";
        } else {
            if (way == kPlayAgain)
                ASSERT_TRUE(rig.t().tap("PlayAgain"));
            else
                ui->PlayAfterwatchingAds();
            // Taken after the request but before the reload, so it still points to the old run's
            // controller and must be empty 0.6 seconds later.
            Ref<GamePlayController> old = rig.controller();
            rig.seconds(0.6f);
            EXPECT_FALSE(old) << way;
            // The new run's tutorial goes after three seconds of game time and the ride starts.
            rig.seconds(3.1f);
            EXPECT_TRUE(rig.controller()->isInvoking("generateTrafficBIKEs")) << way;
        }
        EXPECT_EQ(Time::timeScale(), 1) << way;
    }
}
