#pragma once
// The run controller of a gameplay scene: creates the chosen bike, starts the spawn timers when
// the ride begins, turns the bike's forward position into metres and writes the heads-up texts
// every frame, and ends the run when the bike crashes. Owns the run's shared static state.

#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"
#include "game/services/GameState.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class Prefab;
class TextMesh;
class BIKECamera;
template <class T>
class Describe;

class GamePlayController : public Behaviour {
  public:
    // Environment of the run. Values 0 to 7 have a score key; DEFAULT has none.
    enum class GameMode : int {
        HIGHWAY = 0,
        CITY = 1,
        DAYBEACH = 2,
        NIGHTBEACH = 3,
        DOCK = 4,
        ISLAND = 5,
        DESERT = 6,
        VILLAGE = 7,
        DEFAULT = 8
    };

    // ---- shared static state (lives for the process) ----
    static inline int collectedCoinsCounts = 0;
    static inline int distanceTravelled = 0;
    static inline bool isGameEnded = false;
    static inline GameMode _gamemode = GameMode::HIGHWAY;
    static inline GameState _gameState = GameState::Prepare;
    // Coins a continued run started with (restored from the lost run, already paid out).
    static inline int coinsRestoredAtStart = 0;
    // (new state, previous state), raised on every real change of the run state.
    static inline Event<GameState, GameState> GameStateChanged;

    static GameState getGameState() { return _gameState; }
    // Stores the state and raises GameStateChanged, only if it differs.
    static void setGameState(GameState s);
    // The score key of a mode, or "" for DEFAULT.
    static std::string scoreKey(GameMode m);

    static void SubmitAchievemntandpLEaerboard();
    static void RecoverLostGame();
    static void ResetLostGame();
    static void Achievements(int ignored, const std::string& modeKey);
    static void LeaderBoards(const std::string& modeKey);
    // Back to process-start values (tests).
    static void resetStatics();

    // ---- designer data ----
    std::vector<std::shared_ptr<Prefab>> trafficCars;  // spawned entries: 3, 6, ..., 30
    std::vector<std::shared_ptr<Prefab>> sideTres;
    std::vector<std::shared_ptr<Prefab>> coinsParent;
    std::vector<std::shared_ptr<Prefab>> powerPickups;
    std::vector<std::shared_ptr<Prefab>> ghostPickups;
    std::vector<std::shared_ptr<Prefab>> playerBIKEs;  // one per garage slot
    std::vector<float> trafficPositions;               // lane table: world x of each lane
    // Driving speed of each lane of trafficPositions (units per second): every vehicle placed
    // in a lane drives at its speed, so vehicles sharing a lane never close in on each other. A
    // lane without an entry leaves a vehicle its template's own speed.
    std::vector<float> trafficLaneSpeeds;
    // Copies of each template of a spawn list whose memory is built ahead as the run starts
    // (about as many as are ever on the road at once), so spawning never allocates.
    int keepReadyTraffic = 0, keepReadySide = 0, keepReadyCoins = 0, keepReadyPickups = 0;
    Ref<GameObject> gameEndMenu, gameEndUI;
    Ref<TextMesh> coinsText, distanceText;
    Ref<BIKECamera> bikeScript;

    // ---- run time ----
    Ref<GameObject> playerObj;
    int lastRandom = 0;

    static void describe(Describe<GamePlayController>& d);

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

    void OnGameStart();
    void onGameEnd(const void* sender, const EventArgs& e);
    void gameEndMenuActive();
    void generateTrafficBIKEs();
    void generatePowerups();
    void generateGhosts();
    void generateSideTress();
    void generateCoins();

  private:
    void writeTexts();
    // distanceTravelled from the bike's published position (and a continued run's distance).
    void measureDistance();
};

}  // namespace nitro
