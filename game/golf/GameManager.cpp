/*
 * Runs a round of golf from preparation to game over and scene reload. start prepares the round
 * with the ball's controller disabled, StartGame enables it, and the ball's PlayerDied event leads
 * to GameOver, which disables it again. Phase changes pass through setGameState, which tells the
 * listeners of GameStateChanged. Apart from the phases, update compares the current wind with the
 * value last applied and retunes the falling particles when they differ. The instance slot, the
 * event, the restart flag and the game count are static, so they outlive a reload of the scene.
 */
#include "game/golf/GameManager.h"

#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "game/golf/PlayerController.h"
#include "game/services/ScoreManager.h"
#include "game/services/SoundManager.h"
#include "render/Material.h"
#include "render/ParticleSystem.h"
#include "scene/Describe.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "scene/Time.h"

namespace nitro {

// Run-time values such as _gameState, curWindForce and niceHit are left out here, so they begin
// from their initialisers and not from scene data.
void GameManager::describe(Describe<GameManager>& d) {
    d.field("targetFrameRate", &GameManager::targetFrameRate)
        .field("len", &GameManager::len)
        .field("width", &GameManager::width)
        .field("levelComplicated", &GameManager::levelComplicated)
        .field("minSlope", &GameManager::minSlope)
        .field("maxSlope", &GameManager::maxSlope)
        .field("holeWidth", &GameManager::holeWidth)
        .field("holeHeight", &GameManager::holeHeight)
        .field("complicatedOfHole", &GameManager::complicatedOfHole)
        .field("startPointSize", &GameManager::startPointSize)
        .field("spriteMaterial", &GameManager::spriteMaterial)
        .field("holeCheckPoint", &GameManager::holeCheckPoint)
        .field("checkPointBelow", &GameManager::checkPointBelow)
        .field("isNotMoving", &GameManager::isNotMoving)
        .field("isMoving", &GameManager::isMoving)
        .field("force", &GameManager::force)
        .field("checkRate", &GameManager::checkRate)
        .field("dragArrow", &GameManager::dragArrow)
        .field("targetArrow", &GameManager::targetArrow)
        .field("inviArrow", &GameManager::inviArrow)
        .field("targetInArrow", &GameManager::targetInArrow)
        .field("checkGround", &GameManager::checkGround)
        .field("checkGroundRadius", &GameManager::checkGroundRadius)
        .field("groundLayer", &GameManager::groundLayer)
        .field("friction", &GameManager::friction)
        .field("bounciness", &GameManager::bounciness)
        .field("numberOfStroke", &GameManager::numberOfStroke)
        .field("strokeAdd", &GameManager::strokeAdd)
        .field("minWindForce", &GameManager::minWindForce)
        .field("maxWindForce", &GameManager::maxWindForce)
        .field("bodyXscale", &GameManager::bodyXscale)
        .field("bodyYscale", &GameManager::bodyYscale)
        .field("windForce", &GameManager::windForce)
        .field("coinFrequency", &GameManager::coinFrequency)
        .field("smoothTime", &GameManager::smoothTime)
        .field("distanceBottoCam", &GameManager::distanceBottoCam)
        .field("minFallingSpeed", &GameManager::minFallingSpeed)
        .field("maxFallingSpeed", &GameManager::maxFallingSpeed)
        .field("ratioWithWindForce", &GameManager::ratioWithWindForce)
        .field("playerController", &GameManager::playerController)
        .field("fallingEffect", &GameManager::fallingEffect)
        .method("PrepareGame", &GameManager::PrepareGame)
        .method("StartGame", &GameManager::StartGame)
        .method("GameOver", &GameManager::GameOver)
        .method("RestartGame", &GameManager::RestartGame);
}

// Clearing the event drops its subscribers; whoever still needs state changes afterwards must
// subscribe again.
void GameManager::resetStatics() {
    instance_ = nullptr;
    GameStateChanged.clear();
    isRestart = false;
    _gameCount = 0;
}

// The new state is stored before the event is raised, so a listener that asks for the state
// already gets the new one.
void GameManager::setGameState(GameState state) {
    if (state == _gameState) return;
    GameState old = _gameState;
    _gameState = state;
    Log::info("golf: " + gameStateName(state));
    GameStateChanged.raise(state, old);
}

// ---------------------------------------------------------------- lifecycle

void GameManager::awake() {
    // The older manager goes first, while instance_ still names it; the slot is then taken over by
    // this one.
    if (GameManager* older = instance_.get(); older && older != this)
        destroyImmediate(older->gameObject());
    instance_ = this;
    velocity = fallingEffect ? &fallingEffect->velocityOverLifetime : nullptr;
}

void GameManager::onEnable() {
    PlayerController::PlayerDied.subscribe(this, &GameManager::PlayerController_PlayerDied);
}

void GameManager::onDisable() {
    PlayerController::PlayerDied.unsubscribe(this, &GameManager::PlayerController_PlayerDied);
}

void GameManager::onDestroy() {
    // A replaced manager must not empty the slot once its successor holds it, hence the test.
    if (instance_.get() == this) instance_ = nullptr;
}

void GameManager::start() {
    Time::setTargetFrameRate(targetFrameRate);
    if (Tolvo::ScoreManager* score = Tolvo::ScoreManager::Instance()) score->Reset();
    PrepareGame();
    // Needed because UpdateEffect returns early while the wind equals curWindForce. Both default
    // to 0, so in a calm first round it would never set the vertical speed.
    if (fallingEffect && velocity) velocity->y = ParticleValue(minFallingSpeed, maxFallingSpeed);
}

void GameManager::update() { UpdateEffect(); }

// Looks the ball up by tag at each call and keeps nothing, so callers must accept null.
PlayerController* GameManager::ball() const {
    GameObject* player = GameObject::findWithTag("Player");
    return player ? player->getComponent<PlayerController>() : nullptr;
}

// ---------------------------------------------------------------- the game

void GameManager::PrepareGame() {
    // A new manager is already in Prepare, so this raises no event at the first start; the ball is
    // disabled all the same.
    setGameState(GameState::Prepare);
    if (PlayerController* b = ball()) b->setEnabled(false);
}

void GameManager::StartGame() {
    // Listeners of the state change run before the ball's controller is enabled.
    setGameState(GameState::Playing);
    Tolvo::SoundManager* sounds = Tolvo::SoundManager::Instance();
    if (sounds && sounds->background.clip) sounds->PlayMusic(sounds->background, true);
    if (PlayerController* b = ball()) b->setEnabled(true);
}

void GameManager::GameOver() {
    if (Tolvo::SoundManager* sounds = Tolvo::SoundManager::Instance()) {
        if (sounds->background.clip) sounds->StopMusic();
        sounds->PlaySound(sounds->gameOver, true, true, 1);
    }
    // Listeners run before the count goes up: one that reads getGameCount during this event still
    // gets the number without this game over.
    setGameState(GameState::GameOver);
    _gameCount += 1;
    Log::info(str("golf: game over; games played ", _gameCount));
    if (PlayerController* b = ball()) b->setEnabled(false);
    if (dragArrow) dragArrow->setActive(false);
}

void GameManager::PlayerController_PlayerDied() { GameOver(); }

void GameManager::RestartGame(float delay) {
    // Being static, the flag is still set when the reloaded scene starts.
    isRestart = true;
    _gameCount += 1;
    Log::info(str("golf: restart; games played ", _gameCount));
    startRoutine(CRRestartGame(delay));
}

Routine GameManager::CRRestartGame(float delay) {
    // The scene's name is read after the wait, so the scene active at that moment is the one
    // loaded.
    co_await waitSeconds(delay);
    SceneManager::loadScene(SceneManager::activeSceneName());
}

void GameManager::UpdateEffect() {
    // Cheap exit for the frames in which the wind has not changed; PlaneGen::build writes
    // windForce when it draws a new wind.
    if (curWindForce == windForce) return;
    float k = windForce * ratioWithWindForce;
    if (fallingEffect && velocity) {
        // With the default speeds, still air gives a vertical range of -20 to -10, so particles
        // just fall; any wind widens it to -20 to 5, so some may rise.
        velocity->y = k == 0 ? ParticleValue(minFallingSpeed, minFallingSpeed * 0.5f)
                             : ParticleValue(minFallingSpeed, maxFallingSpeed);
        // The sign is turned because positive wind pushes towards -x: a wind of 3 at ratio 1 gives
        // a sideways speed of -3, the way the ball is pushed.
        velocity->x = ParticleValue(-k);
    }
    curWindForce = windForce;
}

}  // namespace nitro
