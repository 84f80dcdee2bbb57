/*
 * Drives one ride from creation to crash. start() creates the chosen bike and restores a continued
 * run's coins; OnGameStart() arms timers that call the generators by name, and each generator
 * places copies ahead of playerObj. While enabled, update() turns the bike's published z into
 * distanceTravelled, which the texts and the stored score use. The bike's gameEnded event reaches
 * onGameEnd(), which stops the timers, drops the recovery keys and disables the controller. Coins,
 * distance and run state are static, so they outlive the scene.
 */
#include "game/core/GamePlayController.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "game/ads/AdsManagerZorvik.h"
#include "game/ads/ShowAds.h"
#include "game/bike/BIKECamera.h"
#include "game/bike/playerBIKEControl.h"
#include "game/core/SettingsKeys.h"
#include "game/hud/UIControl.h"
#include "game/menus/BIKESelection.h"
#include "game/powers/NitrousIndicator.h"
#include "game/powers/coinControl.h"
#include "game/services/ScoreManager.h"
#include "game/world/trafficCar.h"
#include "input/Input.h"
#include "physics/Rigidbody.h"
#include "render/Camera.h"
#include "render/TextMesh.h"
#include "scene/Describe.h"
#include "scene/Engine.h"
#include "scene/Prefab.h"
#include "settings/Settings.h"

namespace nitro {

// invoke() and invokeRepeating() below take method names as strings, spelled as registered here.
// The compiler checks neither side, so a renamed method needs both changed.
void GamePlayController::describe(Describe<GamePlayController>& d) {
    d.field("trafficCars", &GamePlayController::trafficCars)
        .field("sideTres", &GamePlayController::sideTres)
        .field("coinsParent", &GamePlayController::coinsParent)
        .field("powerPickups", &GamePlayController::powerPickups)
        .field("ghostPickups", &GamePlayController::ghostPickups)
        .field("playerBIKEs", &GamePlayController::playerBIKEs)
        .field("trafficPositions", &GamePlayController::trafficPositions)
        .field("trafficLaneSpeeds", &GamePlayController::trafficLaneSpeeds)
        .field("keepReadyTraffic", &GamePlayController::keepReadyTraffic)
        .field("keepReadySide", &GamePlayController::keepReadySide)
        .field("keepReadyCoins", &GamePlayController::keepReadyCoins)
        .field("keepReadyPickups", &GamePlayController::keepReadyPickups)
        .field("gameEndMenu", &GamePlayController::gameEndMenu)
        .field("gameEndUI", &GamePlayController::gameEndUI)
        .field("coinsText", &GamePlayController::coinsText)
        .field("distanceText", &GamePlayController::distanceText)
        .field("bikeScript", &GamePlayController::bikeScript)
        .method("OnGameStart", &GamePlayController::OnGameStart)
        .method("gameEndMenuActive", &GamePlayController::gameEndMenuActive)
        .method("generateTrafficBIKEs", &GamePlayController::generateTrafficBIKEs)
        .method("generatePowerups", &GamePlayController::generatePowerups)
        .method("generateGhosts", &GamePlayController::generateGhosts)
        .method("generateSideTress", &GamePlayController::generateSideTress)
        .method("generateCoins", &GamePlayController::generateCoins);
}

void GamePlayController::resetStatics() {
    collectedCoinsCounts = 0;
    distanceTravelled = 0;
    isGameEnded = false;
    _gamemode = GameMode::HIGHWAY;
    // Assigned directly and not through setGameState(), so a reset raises no event.
    _gameState = GameState::Prepare;
    coinsRestoredAtStart = 0;
    // Emptied in place, because RacerLink holds this event's address.
    GameStateChanged.clear();
}

void GamePlayController::setGameState(GameState s) {
    if (s == _gameState) return;
    GameState previous = _gameState;
    // Stored before the event goes out, so a listener that calls getGameState() already reads the
    // new state.
    _gameState = s;
    GameStateChanged.raise(s, previous);
}

std::string GamePlayController::scoreKey(GameMode m) {
    int i = static_cast<int>(m);
    return i >= 0 && i < 8 ? keys::kScoreKeys[i] : "";
}

// ---------------------------------------------------------------- lifecycle

void GamePlayController::onEnable() {
    isGameEnded = false;
    playerBIKEControl::gameEnded.subscribe(this, &GamePlayController::onGameEnd);
    coinControl::isONMagetPower = false;
}

void GamePlayController::onDisable() {
    playerBIKEControl::gameEnded.unsubscribe(this, &GamePlayController::onGameEnd);
}

void GamePlayController::start() {
    // A run starts: the posture the phone is held in now is level for its steering.
    Input::calibrateTilt();
    collectedCoinsCounts = 0;
    if (Settings::hasKey(keys::kCollectedCoinsRecovery))
        collectedCoinsCounts = Settings::getInt(keys::kCollectedCoinsRecovery);
    // Taken after the restore, so the difference at the end is this run's own: 40 restored and 55
    // at the end make 15 new.
    coinsRestoredAtStart = collectedCoinsCounts;

    if (!bikeScript) {
        if (Camera* main = Camera::main())
            bikeScript = main->gameObject().getComponent<BIKECamera>();
    }

    int index = BIKESelection::BIKEIndex;
    // Tests the range before the entry, so a bad index never reaches the vector. Returning leaves
    // playerObj unset, and each generator then does nothing.
    if (index < 0 || index >= static_cast<int>(playerBIKEs.size()) || !playerBIKEs[index]) {
        Log::error(str("no bike template for garage index ", index));
        return;
    }
    const Prefab& bike = *playerBIKEs[index];
    playerObj = gameObject().scene().instantiate(bike, bike.position(), bike.rotation());

    if (UIControl::Static)
        UIControl::Static->playerRigidBody = playerObj->getComponent<Rigidbody>();
    if (bikeScript) bikeScript->targetTrans = &playerObj->transform();

    // The texts show this run from its first frame (the distance is the last frame's value
    // every frame after): neither the last run's distance nor a bike that is not there yet.
    measureDistance();
    writeTexts();
}

void GamePlayController::update() {
    writeTexts();
    measureDistance();
    // Written every frame: built in place, it allocates nothing.
    char line[48];
    // snprintf returns the length it wanted, or a negative value on failure, so the clamp keeps
    // the view inside the 47 characters that fit before the terminator.
    const int n = std::snprintf(line, sizeof line, "Dsitance travelled %d", distanceTravelled);
    Log::verbose(std::string_view(line, static_cast<size_t>(std::clamp(n, 0, 47))));
}

void GamePlayController::writeTexts() {
    if (coinsText) coinsText->setText(padLeft(std::to_string(collectedCoinsCounts), 3));
    if (distanceText) distanceText->setText(str(distanceTravelled, " m"));
}

void GamePlayController::measureDistance() {
    // Single precision on purpose: the distance shown must match the bike's float position.
    const float z = playerBIKEControl::thisPosition.z;
    // Ten units make a metre and z = -1104.015 is zero: at z = -604.015 the sum is 500, giving 50
    // m. Ties round to the even metre, so 2.5 becomes 2 and 3.5 becomes 4.
    const float metres = (z + 1104.015f) / 10.0f;
    distanceTravelled = roundHalfEven(metres);
    // Added to a fresh measurement each time, so it does not pile up: 300 stored and 50 ridden
    // give 350, however many frames pass at that spot.
    if (Settings::hasKey(keys::kDistanceTravelledRecovery))
        distanceTravelled += Settings::getInt(keys::kDistanceTravelledRecovery);
}

// ---------------------------------------------------------------- the ride

namespace {

// Has the scene build ahead `copies` copies of each template in `list` (each once however
// often the list names it).
void keepCopiesReady(Scene& scene, const std::vector<std::shared_ptr<Prefab>>& list, int copies) {
    if (copies <= 0) return;
    // find() stops at the first equal entry, so only a template's first place passes: in A, B, A
    // the second A finds index 0 and is skipped. Empty entries are skipped too.
    for (auto at = list.begin(); at != list.end(); ++at)
        if (*at && std::find(list.begin(), at, *at) == at)
            scene.keepReady(*at, static_cast<size_t>(copies));
}

}  // namespace

void GamePlayController::OnGameStart() {
    Scene& scene = gameObject().scene();
    const bool sideScenery = SceneManager::activeSceneName().find("city") == std::string::npos;
    keepCopiesReady(scene, trafficCars, keepReadyTraffic);
    keepCopiesReady(scene, coinsParent, keepReadyCoins);
    if (sideScenery) keepCopiesReady(scene, sideTres, keepReadySide);
    keepCopiesReady(scene, powerPickups, keepReadyPickups);
    keepCopiesReady(scene, ghostPickups, keepReadyPickups);
    // The two timers overlap: one calls each second from 1, the other at 3, 6, 9 and so on, which
    // makes four calls in three seconds. Both share lastRandom.
    invokeRepeating("generateTrafficBIKEs", 1, 1);
    invokeRepeating("generateTrafficBIKEs", 3, 3);
    invokeRepeating("generatePowerups", 15, 15);
    invokeRepeating("generateGhosts", 25, 45);
    if (sideScenery) invokeRepeating("generateSideTress", 0, 3);
    invokeRepeating("generateCoins", 0, 2);
}

namespace {

// A copy of a template at its own rotation (placed by the caller), or null for an empty entry.
GameObject* copyOf(Scene& scene, const std::shared_ptr<Prefab>& prefab) {
    return prefab ? scene.instantiate(*prefab, std::nullopt, prefab->rotation()) : nullptr;
}

// Random index into a template array that never draws its last entry ([a, a) yields a).
int pick(size_t n) { return Random::range(0, static_cast<int>(n) - 1); }

// A pick-up from `pickups`, 5 up and 400 to 490 ahead of the bike, at a random x in [-5, 5).
void spawnPickup(Scene& scene, const std::vector<std::shared_ptr<Prefab>>& pickups,
                 const Transform& bike) {
    // pick() would ask for range(0, -1) on an empty list. A list of one gives range(0, 0) and so
    // entry 0; a list of four gives 0, 1 or 2.
    if (pickups.empty()) return;
    GameObject* g = copyOf(scene, pickups[pick(pickups.size())]);
    if (!g) return;
    float x = static_cast<float>(Random::range(-5, 5));
    // The upper end is left out, so the factor is 1 to 9 and the pick-up lands 410 to 490 ahead in
    // steps of ten.
    float z = bike.position().z + 400 + 10 * Random::range(1, 10);
    g->transform().setPosition({x, 5, z});
}

}  // namespace

void GamePlayController::generateTrafficBIKEs() {
    if (!playerObj) return;
    // Draws 3, 6, ... 30, so the list needs 31 entries to serve all ten. lastRandom starts at 0,
    // which is not among them, so the first draw stands.
    int i = 3 * Random::range(1, 11);
    // One redraw on a repeat, then the tick is given up, so the same index is not used twice in a
    // row.
    if (i == lastRandom) {
        i = 3 * Random::range(1, 11);
        if (i == lastRandom) return;
    }
    lastRandom = i;
    if (i >= static_cast<int>(trafficCars.size())) {
        Log::error(str("trafficCars has no entry ", i));
        return;
    }
    GameObject* car = copyOf(gameObject().scene(), trafficCars[i]);
    if (!car) return;
    // -1 marks an empty lane table: the vehicle goes to x = 0 and keeps its template's speed.
    const int lane = trafficPositions.empty() ? -1 : pick(trafficPositions.size());
    float x = lane < 0 ? 0.0f : trafficPositions[lane];
    // range(18, 20) gives 18 or 19, so a vehicle appears 380 or 390 ahead.
    float z = playerObj->transform().position().z + 200 + 10 * Random::range(18, 20);
    car->transform().setPosition({x, 0, z});
    if (lane >= 0 && lane < static_cast<int>(trafficLaneSpeeds.size()))
        if (auto* drive = car->getComponent<trafficCar>()) drive->driveAt(trafficLaneSpeeds[lane]);
}

void GamePlayController::generatePowerups() {
    if (playerObj) spawnPickup(gameObject().scene(), powerPickups, playerObj->transform());
}

void GamePlayController::generateGhosts() {
    if (playerObj) spawnPickup(gameObject().scene(), ghostPickups, playerObj->transform());
}

void GamePlayController::generateCoins() {
    if (!playerObj || coinsParent.empty()) return;
    GameObject* g = copyOf(gameObject().scene(), coinsParent[pick(coinsParent.size())]);
    if (!g) return;
    float x = static_cast<float>(Random::range(-8, 6));
    g->transform().setPosition({x, 3, playerObj->transform().position().z + 180});
}

void GamePlayController::generateSideTress() {
    if (!playerObj || sideTres.empty()) return;
    struct Slot {
        int xFrom, xTo;
        float ahead;
    };
    // Two slots a side, one nearer and one farther. xTo is left out of the draw, so the first slot
    // gives x from -80 to -61.
    static constexpr Slot slots[4] = {
        {-80, -60, 780}, {-90, -60, 1230}, {60, 80, 820}, {60, 90, 1320}};
    Scene& scene = gameObject().scene();
    for (const Slot& s : slots) {
        GameObject* g = copyOf(scene, sideTres[pick(sideTres.size())]);
        // An empty entry costs only this slot; the others are still tried.
        if (!g) continue;
        float x = static_cast<float>(Random::range(s.xFrom, s.xTo));
        float z = playerObj->transform().position().z + s.ahead;
        g->transform().setPosition({x, 0, z});
        // Turns the copy in ten-degree steps, 0 to 350, on top of its template's rotation.
        g->transform().rotate(Vec3::up(), 10.0f * Random::range(0, 36), Space::Self);
    }
}

// ---------------------------------------------------------------- the end of the run

void GamePlayController::onGameEnd(const void*, const EventArgs&) {
    // Cancelled first, since the menu timer set next would otherwise be removed along with the
    // spawn timers.
    cancelInvoke();
    invoke("gameEndMenuActive", 2);
    Log::info(toText(NitrousIndicator::NitrousCount));
    Log::info(str("Dsitance travelled ", distanceTravelled));
    Log::info(str("collectedCoinsCounts ", collectedCoinsCounts));
    ResetLostGame();
    // With the recovery keys gone, another measureDistance() would lose the restored metres from
    // the total. Disabling stops update(), so distanceTravelled keeps its final value.
    setEnabled(false);
}

void GamePlayController::gameEndMenuActive() {
    if (gameEndMenu) gameEndMenu->setActive(true);
    if (gameEndUI) gameEndUI->setActive(true);
}

void GamePlayController::SubmitAchievemntandpLEaerboard() {
    GameObject* placement = GameObject::find("_Controller");
    ShowAds* showAds = placement ? placement->getComponent<ShowAds>() : nullptr;
    if (showAds)
        showAds->ShowMeAds();
    else
        Log::error("the run's end needs an object named \"_Controller\" with ShowAds");
    std::string key = scoreKey(_gamemode);
    if (!key.empty()) {
        Log::info("Submitting score " + key);
        Settings::setString(key, std::to_string(distanceTravelled));
        if (Tolvo::ScoreManager* scores = Tolvo::ScoreManager::Instance()) scores->AddScore(0, key);
        Achievements(0, key);
        LeaderBoards(key);
        Log::info("Submitted score " + key);
    }
    // setGameState() ignores an unchanged state, so passing through Prepare makes sure GameOver is
    // raised even when the run state already was GameOver.
    setGameState(GameState::Prepare);
    setGameState(GameState::GameOver);
    if (AdsManagerZorvik* ads = AdsManagerZorvik::instance.get()) ads->ShowInterstitialAd();
}

// Saves the lost run for start() and measureDistance() to pick up. It has to come after
// onGameEnd(), which deletes these keys. The saved distance already includes earlier continues:
// 300 restored plus 50 ridden is stored as 350.
void GamePlayController::RecoverLostGame() {
    Settings::setInt(keys::kNitrousCountRecovery, static_cast<int>(NitrousIndicator::NitrousCount));
    Settings::setInt(keys::kDistanceTravelledRecovery, distanceTravelled);
    Settings::setInt(keys::kCollectedCoinsRecovery, collectedCoinsCounts);
}

// Deletes the keys instead of zeroing them, because the readers take a key's mere presence as a
// continued run.
void GamePlayController::ResetLostGame() {
    Settings::deleteKey(keys::kNitrousCountRecovery);
    Settings::deleteKey(keys::kDistanceTravelledRecovery);
    Settings::deleteKey(keys::kCollectedCoinsRecovery);
}

void GamePlayController::Achievements(int, const std::string& modeKey) {
    Log::info("Inside Achievement" + modeKey);
}

void GamePlayController::LeaderBoards(const std::string& modeKey) {
    Log::info("Inside LeaderBoard" + modeKey);
}

}  // namespace nitro
