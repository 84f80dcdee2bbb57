#pragma once
// The golf scene "Main" headless, as the golf tests drive it: the golf game alone (no racer
// code), fixed frame time and seed, and helpers to reach its behaviours and to shoot the ball
// the way a player does (press, drag, release through the engine's input).

#include <cmath>
#include <string>

#include "game/golf/CameraFollow.h"
#include "game/golf/GameManager.h"
#include "game/golf/GolfGame.h"
#include "game/golf/GroundManager.h"
#include "game/golf/PlaneGen1.h"
#include "game/golf/PlaneGen2.h"
#include "game/golf/PlaneGen3.h"
#include "game/golf/PlayerController.h"
#include "physics2d/Rigidbody2D.h"
#include "render/Camera.h"
#include "render/Screen.h"
#include "scene/GameObject.h"
#include "support/GameTestEngine.h"

namespace nitro::test {

class GolfRig {
  public:
    // Loads the scene; with `firstFrame` also runs its first frame (the set-ups).
    explicit GolfRig(uint64_t seed = 1, bool firstFrame = true, std::string dataDir = {})
        : t_({.seed = seed, .dataDir = std::move(dataDir), .games = {golfGame()}}) {
        t_.load("Main");
        if (firstFrame) t_.frames(1);
    }

    GameTestEngine& t() { return t_; }
    void frames(int n) { t_.frames(n); }
    void seconds(float s) { t_.seconds(s); }

    GameManager& gm() { return *GameManager::Instance(); }
    PlayerController& ball() {
        return *GameObject::findWithTag("Player")->getComponent<PlayerController>();
    }
    Rigidbody2D& body() { return *ball().getComponent<Rigidbody2D>(); }
    Vec3 ballAt() { return ball().transform().position(); }
    Camera& cam() { return *Camera::main(); }
    CameraFollow& follow() { return *cam().getComponent<CameraFollow>(); }
    GroundManager& grounds() {
        return *GameObject::findWithTag("GroundGenerator")->getComponent<GroundManager>();
    }
    PlaneGen1& g1() { return *GameObject::findWithTag("Ground1")->getComponent<PlaneGen1>(); }
    PlaneGen2& g2() { return *GameObject::findWithTag("Ground2")->getComponent<PlaneGen2>(); }
    PlaneGen3& g3() { return *GameObject::findWithTag("Ground3")->getComponent<PlaneGen3>(); }
    PlaneGen& current() {
        return grounds().currentGround == 1 ? static_cast<PlaneGen&>(g1()) : g2();
    }
    // The cup's left and right rim of the current chunk, in world space.
    Vec3 rim(bool right = false) {
        PlaneGen& g = current();
        return g.transform().transformPoint(
            (*g.vertices)[static_cast<size_t>(right ? g.endHolePoint : g.startHolePoint)]);
    }

    void play() { gm().StartGame(); }
    // Plays, in still air, with the ball resting on its start platform.
    void playReady() {
        play();
        gm().windForce = 0;
        settle();
    }

    // Puts the ball at `at` at a standstill.
    void place(Vec3 at) {
        ball().transform().setPosition(at);
        body().setVelocity({0, 0});
    }
    // The middle of the current chunk's cup at rim height.
    Vec3 cupMouth() { return (rim(false) + rim(true)) * 0.5f; }
    // Drops the ball into the current cup from just above it.
    void dropIntoCup() {
        Vec3 m = cupMouth();
        place({m.x, m.y + 1, 5});
    }

    // Screen pixels per world unit of the orthographic main camera.
    float pixelsPerUnit() {
        return static_cast<float>(Screen::height()) / (2 * cam().orthographicSize);
    }
    // A player's shot: press at `from` (screen pixels), drag by `drag` world units over
    // `seconds`, release.
    void shoot(Vec2 drag, float seconds = 0.1f, Vec2 from = {320, 700}) {
        t_.drag(from, from + drag * pixelsPerUnit(), seconds);
        t_.frames(1);
    }
    // Runs until the ball rests (two rest tests passed since now) and the camera is still, or
    // `limit` seconds pass. Returns whether it came to rest.
    bool settle(float limit = 20) {
        float tested = 0;
        for (float s = 0; s < limit; s += t_.frameTime()) {
            t_.frames(1);
            bool ready = ball().canDrag && !follow().isMoving && ball().canHit;
            tested = ready ? tested + t_.frameTime() : 0;
            if (tested > 2.5f * ball().checkRate) return true;
        }
        return false;
    }

  private:
    GameTestEngine t_;
};

}  // namespace nitro::test
