#pragma once
// The golf game's controller and the configuration every golf behaviour reads. Owns the
// game's run state (Prepare → Playing → GameOver, raising GameStateChanged on every real
// change), ends the game when the ball runs out of strokes, restarts by reloading the scene,
// and turns the falling-particle effect with the current wind.
//
// One per scene: a game manager created while another lives destroys the older one's whole
// object and takes over (the opposite of the template services, which keep the first).

#include <memory>

#include "core/Event.h"
#include "core/Math.h"
#include "game/services/GameState.h"
#include "scene/Component.h"
#include "scene/LayerMask.h"
#include "scene/Ref.h"
#include "scene/Routine.h"

namespace nitro {

class Material;
class ParticleSystem;
class PlayerController;
struct ParticleVelocity;
template <class T>
class Describe;

class GameManager : public Behaviour {
  public:
    // ---- shared statics (they live for the process) ----
    static GameManager* Instance() { return instance_.get(); }
    // (new state, old state), raised by every real change of the state.
    static inline Event<GameState, GameState> GameStateChanged;
    static inline bool isRestart = false;
    // +1 at every game over and at every restart; survives scene reloads.
    static inline int _gameCount = 0;
    static int getGameCount() { return _gameCount; }
    static void setGameCount(int count) { _gameCount = count; }
    static void resetStatics();

    GameState _gameState = GameState::Prepare;

    // ---- configuration (scene data; the defaults hold where the scene sets nothing) ----
    int targetFrameRate = 30;
    int len = 10000;            // chunk depth; half of it is the first chunks' origin height
    float width = 100;          // chunk length: the camera's visible width, written at its set-up
    int levelComplicated = 10;  // top columns per chunk
    float minSlope = -5, maxSlope = 5;
    float holeWidth = 2, holeHeight = 3;
    int complicatedOfHole = 5;  // the cup is drawn with twice this many points
    float startPointSize = 5;   // the flat start platform of the first playable chunk
    std::shared_ptr<Material> spriteMaterial;  // the ground's material
    Ref<GameObject> holeCheckPoint;            // the marker (the flag) moved to each new cup
    float checkPointBelow = 0;
    Color isNotMoving{1, 0.3f, 0.3f, 1}, isMoving{1, 1, 1, 1};  // aiming arrow colours
    float force = 200;       // shot strength per world unit of drag
    float checkRate = 0.2f;  // seconds between rest tests
    Ref<GameObject> dragArrow, targetArrow, inviArrow, targetInArrow;
    Ref<Transform> checkGround;
    float checkGroundRadius = 0.1f;
    LayerMask groundLayer;
    float friction = 0.03f, bounciness = 0.2f;  // the ball's physics material
    int numberOfStroke = 5;                     // strokes at start
    int strokeAdd = 3;                          // strokes granted per completed hole
    float minWindForce = 0, maxWindForce = 0;
    float bodyXscale = 0.2f, bodyYscale = 0.2f;  // wind arrow shaft per unit of wind
    float windForce = 0;  // the current wind: positive pushes the airborne ball towards -x
    float coinFrequency = 0.1f;
    float smoothTime = 2;         // the camera's slide after a hole, in seconds
    float distanceBottoCam = 15;  // camera height above the current chunk's centre
    bool niceHit = false;         // the last hole took one stroke (until the camera settles)
    float minFallingSpeed = -20, maxFallingSpeed = 5;
    float ratioWithWindForce = 1;  // sideways particle speed per unit of wind
    Ref<PlayerController> playerController;
    Ref<ParticleSystem> fallingEffect;
    // The effect's velocity-over-lifetime settings, taken when the manager is created (valid
    // while fallingEffect lives).
    ParticleVelocity* velocity = nullptr;
    float curWindForce = 0;

    static void describe(Describe<GameManager>& d);

    GameState getGameState() const { return _gameState; }
    // Stores the state and raises GameStateChanged, only if it differs.
    void setGameState(GameState state);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void start() override;
    void update() override;

    void PrepareGame();
    void StartGame();
    void GameOver();
    void PlayerController_PlayerDied();
    void RestartGame(float delay);
    Routine CRRestartGame(float delay);
    void UpdateEffect();

  private:
    // The PlayerController of the object tagged "Player", or null.
    PlayerController* ball() const;

    static inline Ref<GameManager> instance_;
};

}  // namespace nitro
