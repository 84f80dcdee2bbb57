// The golf game manager and the smaller behaviours of the scene: the run state and its event,
// a second manager taking over, game over and restart, the falling particles and the wind, the
// ground manager's centre, the wind arrow, the background scroller and the colour themes.

#include <gtest/gtest.h>

#include <set>

#include "GolfRig.h"
#include "core/Log.h"
#include "game/golf/BackGroundScrollerController.h"
#include "game/golf/BackgroundGenerator.h"
#include "game/golf/CameraController.h"
#include "game/golf/WindArrow.h"
#include "game/services/SoundManager.h"
#include "physics2d/PolygonCollider2D.h"
#include "render/Animator.h"
#include "render/BlurEffect.h"
#include "render/Material.h"
#include "render/ParticleSystem.h"
#include "render/RenderSettings.h"
#include "render/SpriteRenderer.h"
#include "render/TrailRenderer.h"

using namespace nitro;

TEST(GolfManager, TheStateRaisesItsEventOnlyOnARealChange) {
    test::GolfRig g;
    // Holds pairs of the new and the previous state, in the order in which the event passes them.
    std::vector<std::pair<GameState, GameState>> seen;
    // The handler refers to a local list while the event belongs to the class, so the id is kept
    // to unsubscribe before the list goes away.
    int id = GameManager::GameStateChanged.subscribe(
        [&](GameState now, GameState was) { seen.emplace_back(now, was); });
    EXPECT_EQ(g.gm().getGameState(), GameState::Prepare);
    EXPECT_FALSE(g.ball().enabled());  // no shots on the start screen
    // Setting the state it already has must add no entry, and neither must the second start after
    // play() below. That leaves two changes: Prepare to Playing, and Playing to GameOver.
    g.gm().setGameState(GameState::Prepare);
    g.play();
    g.gm().StartGame();
    EXPECT_TRUE(g.ball().enabled());
    g.gm().GameOver();
    EXPECT_EQ(seen, (std::vector<std::pair<GameState, GameState>>{
                        {GameState::Playing, GameState::Prepare},
                        {GameState::GameOver, GameState::Playing}}));
    EXPECT_FALSE(g.ball().enabled());
    EXPECT_FALSE(g.gm().dragArrow->activeSelf());
    GameManager::GameStateChanged.unsubscribe(id);
}

TEST(GolfManager, ASecondManagerDestroysTheFirstOnesObjectAndTakesOver) {
    test::GolfRig g;
    GameManager* first = &g.gm();
    // The reference turns false once its object is destroyed, which makes it fit to test after the
    // takeover. The plain pointer above must not be followed from then on.
    Ref<GameObject> firstObject = &first->gameObject();
    GameObject* second = g.t().scene().createObject("GameManager (2)");
    auto* taken = second->addComponent<GameManager>();
    EXPECT_FALSE(firstObject);
    EXPECT_EQ(GameManager::Instance(), taken);
    // Destroying the current manager clears the instance, so no stale pointer stays behind.
    destroyImmediate(*second);
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

TEST(GolfManager, AGameOverAndARestartAddTwoGamesAndReloadTheScene) {
    LogCapture log;
    test::GolfRig g;
    g.play();
    g.gm().GameOver();
    EXPECT_EQ(GameManager::getGameCount(), 1);
    // The restart counts its game at once, not when the scene reloads: the count goes from 1 to 2
    // before the delay has run.
    g.gm().RestartGame(0.2f);
    EXPECT_TRUE(GameManager::isRestart);
    EXPECT_EQ(GameManager::getGameCount(), 2);
    // Drops the message of the first load, so that the counts below see the reload alone.
    log.clear();
    // 0.1 of the 0.2 seconds have passed, so nothing has loaded yet. The next wait brings the
    // total to 0.3, past the delay.
    g.seconds(0.1f);
    EXPECT_EQ(log.count("scene loaded: Main"), 0);
    g.seconds(0.2f);
    EXPECT_EQ(log.count("scene loaded: Main"), 1);
    g.frames(2);
    EXPECT_EQ(g.gm().getGameState(), GameState::Prepare);
    EXPECT_EQ(GameManager::getGameCount(), 2);  // it lives for the process
}

TEST(GolfManager, TheFallingParticlesFollowTheWind) {
    test::GolfRig g;
    GameManager& gm = g.gm();
    ParticleVelocity& v = gm.fallingEffect->velocityOverLifetime;
    gm.windForce = 0;
    // Set apart from windForce so that the manager finds a change to take up on the next frame.
    // Afterwards curWindForce holds the wind last applied, as the final check shows.
    gm.curWindForce = 1;
    g.frames(1);
    EXPECT_EQ(v.y.min, gm.minFallingSpeed);
    // In still air the fall speed ranges from the minimum to half of it, with no sideways speed.
    // With wind the range runs from the minimum to the maximum.
    EXPECT_EQ(v.y.max, gm.minFallingSpeed * 0.5f);
    EXPECT_EQ(v.x.min, 0);
    EXPECT_EQ(v.x.max, 0);
    gm.windForce = 2;
    gm.ratioWithWindForce = 1;
    g.frames(1);
    // A positive wind blows towards -x, so at a ratio of 1 a force of 2 becomes a speed of -2.
    // Minimum and maximum are equal, so all particles drift alike.
    EXPECT_EQ(v.x.min, -2);
    EXPECT_EQ(v.x.max, -2);
    EXPECT_EQ(v.y.min, gm.minFallingSpeed);
    EXPECT_EQ(v.y.max, gm.maxFallingSpeed);
    EXPECT_EQ(gm.curWindForce, 2);
}

TEST(GolfManager, TheGroundCentreSpansTheTopSurfaceOnly) {
    test::GolfRig g;
    // Indices 0 and 3 have no centre to give and return -1.
    EXPECT_EQ(g.grounds().GetCenterY(0), -1);
    EXPECT_EQ(g.grounds().GetCenterY(3), -1);
    // Tops from 4995 to 5003 (the cup's bottom included), the bottom corners far below.
    std::vector<Vec2> outline{{0, 5000}, {1, 5003}, {2, 4995}, {3, 5001}, {4, -5000}, {0, -5000}};
    EXPECT_EQ(GroundManager::FindYMax(outline), 5003);
    // The last two points are the bottom corners and are left out. The centre is then (5003 +
    // 4995) / 2 = 4999; with the corners it would be (5003 - 5000) / 2 = 1.5.
    EXPECT_EQ(GroundManager::FindYMin(outline), 4995);
    g.g2().pCollider->setPoints(outline);
    EXPECT_EQ(g.grounds().GetCenterY(2), 4999);
    EXPECT_EQ(GroundManager::FindYMax({{0, 7}, {1, 9}}), 7);  // fewer than three: the first
}

TEST(GolfManager, TheWindArrowGrowsWithTheWindAndPointsWhereItBlows) {
    test::GolfRig g;
    GameObject* arrow = GameObject::find("WindArrow");
    ASSERT_NE(arrow, nullptr);
    WindArrow& w = *arrow->getComponent<WindArrow>();
    struct Case {
        float wind, bodyX, head;
        const char* state;
    };
    // The body grows by 0.2 for each unit of wind, whatever its sign: 3 gives 0.6 and 5 gives 1.0.
    // The head is either full size or, in still air, zero, which hides it. Positive wind plays
    // "WindLeft"; the calm case names no state, so none is checked.
    for (const Case& c :
         {Case{0, 0, 0, nullptr}, Case{-3, 0.6f, 1, "WindRight"}, Case{5, 1.0f, 1, "WindLeft"}}) {
        g.gm().windForce = c.wind;
        g.frames(1);
        EXPECT_NEAR(w.body->transform().localScale().x, c.bodyX, 1e-5f) << c.wind;
        EXPECT_EQ(w.head->transform().localScale(), Vec3(c.head, c.head, c.head)) << c.wind;
        if (c.state) {
            EXPECT_EQ(w.anim->currentState(), c.state);
        }
    }
}

TEST(GolfManager, TheBackgroundLeapfrogsAheadOfTheCameraAndMirrorsThePiece) {
    test::GolfRig g;
    auto& scroller = *GameObject::find("Backgrounds")->getComponent<BackGroundScrollerController>();
    GameObject& tail = *scroller.backGround[0];
    // Taken before the move, because the tail piece is placed relative to where the head stood.
    const float headX = scroller.backGround[2]->transform().position().x;
    const Vec3 before = tail.transform().position();
    // The milestone lies at 120.9, one piece's width. At 120.8 the camera is just short of it and
    // nothing may move; at 120.9 the piece jumps, and the milestone goes up by another width to
    // 241.8.
    g.cam().transform().setPosition({120.8f, 5033, 0});
    g.frames(1);
    EXPECT_EQ(tail.transform().position(), before);
    g.cam().transform().setPosition({120.9f, 5033, 0});
    g.frames(1);
    EXPECT_NEAR(tail.transform().position().x, headX + 120.9f, 1e-3f);
    EXPECT_EQ(tail.transform().position().y, before.y);
    EXPECT_EQ(tail.transform().position().z, before.z);
    EXPECT_NEAR(std::fabs(tail.transform().right().x), 1, 1e-4f);
    EXPECT_LT(tail.transform().right().x, 0);  // turned half round: mirrored
    EXPECT_NEAR(scroller.mileStone, 241.8f, 1e-3f);
    // The three roles move on by one: the middle piece 1 becomes the tail, the old head 2 the
    // middle, and the moved piece 0 the new head.
    EXPECT_EQ(scroller.chain.tail, 1);
    EXPECT_EQ(scroller.chain.current, 2);
    EXPECT_EQ(scroller.chain.head, 0);
}

TEST(GolfManager, EachGameIsPaintedInOneTheme) {
    std::set<std::string> themes;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        // A new rig for each seed, so the theme is drawn afresh. The index drawn picks one entry,
        // and each part below is compared with that same entry: a part painted from another theme
        // fails.
        test::GolfRig g(seed);
        auto& bg = *GameObject::find("Backgrounds")->getComponent<BackgroundGenerator>();
        const BackgroundType& t = bg.backgr[static_cast<size_t>(bg.rand)];
        themes.insert(t.name);
        EXPECT_EQ(bg.emptyBackground1->sprite(), t.backgroundImage);
        EXPECT_EQ(bg.bottomBackGround2->color(), t.backgroundColor);
        EXPECT_EQ(g.gm().spriteMaterial->getColor("_Color"), t.groundColor);
        EXPECT_EQ(RenderSettings::active()->skybox->getColor("_Color2"), t.skyColor2);
        EXPECT_EQ(bg.player->color(), t.ballColor);
        EXPECT_EQ(bg.trailRender->endColor(), t.trailColor);
        EXPECT_EQ(g.gm().fallingEffect->startColor, t.effectFallingColor);
    }
    // Six seeds must give at least two themes, which catches a draw that is stuck on one.
    EXPECT_GE(themes.size(), 2u);
}

TEST(GolfManager, TheHoleCameraFollowsTheFlagWhilePlayingAndShakesAndBlursOnRequest) {
    test::GolfRig g;
    // The argument includes inactive objects; without it the search would miss this camera, which
    // is off on the start screen.
    CameraController& c = *g.t().scene().findObjectOfType<CameraController>(true);
    GameObject& cam = c.gameObject();
    EXPECT_FALSE(cam.activeSelf());  // not on the start screen
    g.play();
    EXPECT_TRUE(cam.activeSelf());
    // The camera eases towards the flag plus its fixed offset, so it needs time and is compared
    // with a tolerance.
    g.seconds(2);
    Vec3 flag = g.gm().holeCheckPoint->transform().position();
    EXPECT_LT(Vec3::distance(cam.transform().position(), flag + c.originalDistance), 0.05f);
    EXPECT_FALSE(c.blurComp->enabled());  // off from the start
    c.EnableBlur();
    EXPECT_TRUE(c.blurComp->enabled());
    c.DisableBlur();
    EXPECT_FALSE(c.blurComp->enabled());
    g.gm().GameOver();    // no following: the shake alone moves it
    cam.setActive(true);  // (the game-over screen hides it)
    const Vec3 before = cam.transform().position();
    c.ShakeCamera();
    g.frames(3);
    EXPECT_NE(cam.transform().position(), before);
    // The shake displaces the camera from its resting place by no more than shakeAmount; the small
    // extra allows for rounding.
    EXPECT_LE(Vec3::distance(cam.transform().position(), before), c.shakeAmount + 1e-4f);
    // The remaining time runs down at decreaseFactor per second, so the shake lasts shakeDuration
    // / decreaseFactor. After it the camera is back at exactly its old position.
    g.seconds(c.shakeDuration / c.decreaseFactor + 0.1f);
    EXPECT_EQ(cam.transform().position(), before);
    // This one jumps without easing, so the position can be compared exactly and without a frame
    // in between. It aims at playerTransform, not at the flag.
    c.FixPosition();
    EXPECT_EQ(cam.transform().position(), c.playerTransform->position() + c.originalDistance);
}

TEST(GolfManager, TheGamePlaysItsMusicAndEffectsThroughTheSoundService) {
    test::GolfRig g;
    Tolvo::SoundManager& sounds = *Tolvo::SoundManager::Instance();
    EXPECT_EQ(sounds.musicState, Tolvo::SoundManager::PlayingState::Stopped);
    g.playReady();
    EXPECT_EQ(sounds.musicState, Tolvo::SoundManager::PlayingState::Playing);
    // A shot plays the hit, a hole the win (each counts while it plays).
    g.t().input().pointerDown({320, 600});
    // Press and release need a frame between them, since a release in the same frame does not
    // shoot.
    g.frames(1);
    g.t().input().pointerUp({320, 640});
    g.frames(1);
    EXPECT_EQ(sounds.hit.simultaneousPlayCount, 1);
    g.settle();
    g.dropIntoCup();
    // Goes frame by frame and stops as soon as the ground changes, while the win sound is still
    // playing; a fixed wait could outlast it. The limit of 300 frames ends the loop if the ball
    // never goes in.
    for (int i = 0; i < 300 && g.grounds().currentGround == 2; ++i) g.frames(1);
    EXPECT_EQ(sounds.win.simultaneousPlayCount, 1);
    // Ending the game stops the music and starts the game-over sound in the same call, so no frame
    // is needed before the checks.
    g.gm().GameOver();
    EXPECT_EQ(sounds.musicState, Tolvo::SoundManager::PlayingState::Stopped);
    EXPECT_EQ(sounds.gameOver.simultaneousPlayCount, 1);
}
