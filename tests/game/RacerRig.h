#pragma once
// A small gameplay world for the racer's behaviour tests, written as scene data into a
// throw-away asset folder: cameras, sound effects, the in-run panel with its buttons, the run
// controller with tiny templates (a bike, 31 numbered traffic cars, coins, pick-ups, trees),
// the run-end screen and the tutorial. Tests load it through the same data path as the real
// game, so a field or reference that the behaviours describe wrongly fails here too.
//
//   RacerRig rig;                      // assets written, engine made, nothing loaded
//   Settings::setInt("tiltPlayTimes", 3);
//   rig.load();                        // "highWayGameplay" by default
//   rig.frames(10);
//   rig.bike<playerBIKEControl>()->carSpeed ...

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/Log.h"
#include "core/Text.h"
#include "game/bike/playerBIKEControl.h"
#include "game/core/GamePlayController.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "support/GameTestEngine.h"
#include "support/TestEngine.h"

namespace nitro::test {

// Keeps the log off the console while it lives (the run controller writes a line every frame);
// sinks and captures still see every line.
class QuietLog {
  public:
    QuietLog() : was_(Log::consoleEnabled()) { Log::setConsoleEnabled(false); }
    ~QuietLog() { Log::setConsoleEnabled(was_); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

  private:
    bool was_;
};

// A temporary asset folder: build.json with the given scenes and the game's layers, the real
// sounds, fonts, textures and materials linked in. Removed with the object.
class RigAssets {
  public:
    explicit RigAssets(const std::vector<std::string>& buildScenes) : dir_(makeTempDir("rig")) {
        namespace fs = std::filesystem;
        for (const char* sub : {"sounds", "fonts", "textures", "materials"}) {
            fs::path real = fs::path(NITRO_TEST_ASSET_DIR) / sub;
            if (fs::exists(real)) fs::create_directory_symlink(real, fs::path(dir_) / sub);
        }
        std::string scenes;
        for (const auto& s : buildScenes) scenes += (scenes.empty() ? "\"" : ", \"") + s + "\"";
        write("build.json",
              "{\"scenes\": [" + scenes +
                  "], \"layers\": [\"Default\", \"TransparentFX\", \"Ignore Raycast\", \"\", "
                  "\"Water\", \"UI\", \"\", \"\", \"Player\", \"Ground\"]}");
        for (const auto& s : buildScenes) writeScene(s, "");
    }
    ~RigAssets() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    RigAssets(const RigAssets&) = delete;
    RigAssets& operator=(const RigAssets&) = delete;

    const std::string& dir() const { return dir_; }

    void write(const std::string& rel, const std::string& text) const {
        auto p = std::filesystem::path(dir_) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // A scene of the given top-level object entries (comma-separated JSON objects).
    void writeScene(const std::string& name, const std::string& objects) const {
        write("scenes/" + name + ".json", "{\"objects\": [" + objects + "]}");
    }

  private:
    std::string dir_;
};

namespace rig {

inline const char* kNormalTex = R"({"type": "solid", "size": [2, 2], "colors": ["#ffffff"]})";
inline const char* kPressedTex = R"({"type": "solid", "size": [2, 2], "colors": ["#606060"]})";

inline std::string looks() { return str("[", kNormalTex, ", ", kPressedTex, "]"); }

// A button of the interface: layer UI, a box to hit and a surface whose texture shows the look.
inline std::string button(const std::string& name, float x, float y, bool active = true) {
    return str(R"({"name": ")", name, R"(", "layer": "UI", "active": )", active ? "true" : "false",
               R"(, "position": [)", x, ", ", y, R"(, 0],
      "components": [{"type": "BoxCollider", "size": [1.2, 0.8, 0.2]}, {"type": "MeshRenderer"}]})");
}

inline std::string text(const std::string& name, float x, float y) {
    return str(R"({"name": ")", name, R"(", "layer": "UI", "position": [)", x, ", ", y,
               R"(, 0], "components": [{"type": "TextMesh", "characterSize": 0.4}]})");
}

inline std::string templatePath(const std::string& name) {
    return "templates/rig/" + name + ".json";
}

// The bike: 15 x 2 = 30 units per second forward, road edges at -6 and 6.
inline const char* kBike = R"({
  "name": "Bike", "tag": "Player", "layer": "Player", "position": [0, 0, -1104.015],
  "components": [
    {"type": "Rigidbody", "useGravity": false},
    {"type": "BoxCollider", "size": [1, 1.5, 2], "center": [0, 0.75, 0]},
    {"type": "playerBIKEControl", "turnSpeed": 2, "carSpeed": 15, "tilt": 5, "limits": [-6, 6],
     "carBody": "Anchor/Body", "backAnchor": "Anchor", "wheelObjs": ["Anchor/Front", "Anchor/Rear"],
     "wheelSpeed": 720, "Back_RotationTarget": [-12, 0, 0], "magnetPowerTime": 3}],
  "children": [
    {"name": "Anchor", "children": [
      {"name": "Body", "components": [
        {"type": "MeshFilter", "mesh": "builtin:box"},
        {"type": "MeshRenderer", "materials": [{"shader": "Standard", "color": "#d02020"}]},
        {"type": "Ghost", "_matN": [{"shader": "Standard", "color": "#d02020"}],
         "_matG": [{"shader": "Transparent/Diffuse", "color": [1, 1, 1, 0.3]}]}]},
      {"name": "Front", "position": [0, 0.3, 0.8]},
      {"name": "Rear", "position": [0, 0.3, -0.8]}]},
    {"name": "NitroEffect"}]})";

// A traffic car named after its index in the controller's list, so a test can tell which
// entry was spawned.
inline std::string car(int i) {
    return str(R"({"name": "car)", i, R"(", "tag": "trafficCar",
      "components": [{"type": "BoxCollider", "size": [2, 2, 4], "center": [0, 1, 0]},
                     {"type": "MeshFilter", "mesh": "builtin:box"}, {"type": "MeshRenderer"},
                     {"type": "trafficCar", "speed": 10, "wheelTurnSpeed": 90}]})");
}

// Three coins in a row, low enough for the bike to touch when the group stands at y = 3.
inline const char* kCoins = R"({
  "name": "Coins",
  "children": [
    {"name": "Coin", "tag": "coin", "position": [0, -2.5, 0], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 0.2]}, {"type": "coinControl"},
      {"type": "Rotate", "m_PowerUpState": "COINS"}]},
    {"name": "Coin", "tag": "coin", "position": [0, -2.5, 4], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 0.2]}, {"type": "coinControl"}]},
    {"name": "Coin", "tag": "coin", "position": [0, -2.5, 8], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 0.2]}, {"type": "coinControl"}]}]})";

inline std::string pickup(const std::string& name) {
    return str(R"({"name": ")", name, R"(", "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [2, 12, 2]}, {"type": "Rotate", "m_PowerUpState": "POWERUPS"}]})");
}

inline const char* kTree = R"({"name": "Tree"})";

inline std::string list(const std::string& item, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? ", \"" : "\"") + item + "\"";
    return "[" + out + "]";
}

// Every template the rig's controller names.
inline void writeTemplates(const RigAssets& a) {
    a.write(templatePath("bike"), kBike);
    for (int i = 0; i <= 30; ++i) a.write(templatePath(str("car", i)), car(i));
    a.write(templatePath("coins"), kCoins);
    a.write(templatePath("MagnetPickup"), pickup("MagnetPickup"));
    a.write(templatePath("InstantNitrousPickup"), pickup("InstantNitrousPickup"));
    a.write(templatePath("GhostPickup"), pickup("GhostPickup"));
    a.write(templatePath("tree"), kTree);
}

// The gameplay world's top-level objects.
inline std::string gameplayObjects() {
    std::string cars;
    for (int i = 0; i <= 30; ++i) cars += str(i ? ", \"" : "\"", templatePath(str("car", i)), "\"");
    return str(R"(
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 4, -1114],
     "components": [
       {"type": "Camera", "cullingMask": ["Default", "Player", "Ground"], "farClipPlane": 800},
       {"type": "BIKECamera", "thisTransform": "Main Camera",
        "OffectTypes": [[0, 4, -10], [3, 7, -16], [-2, 2, -6]],
        "camRotations": [[10, 0, 0], [20, -5, 0], [5, 0, 0]]}]},
    {"name": "UICamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5.68, "depth": 1,
                     "clearFlags": "Depth", "cullingMask": ["UI"]}]},
    {"name": "Bg", "components": [{"type": "AudioSource", "clip": "sounds/engine", "loop": true}]},
    {"name": "Sound",
     "components": [
       {"type": "AudioSource", "playOnAwake": false},
       {"type": "SoundController", "audioSources": ["Sound/Src0", "Sound/Src1"],
        "boostAudioControl": "Sound/Boost", "BgSoundsObj": "Bg",
        "clickSound": "sounds/click", "BIKECrashSound": "sounds/crash", "coinHitSound": "sounds/coin",
        "pickUpSound": "sounds/pickup"}],
     "children": [
       {"name": "Src0", "components": [{"type": "AudioSource", "playOnAwake": false}]},
       {"name": "Src1", "components": [{"type": "AudioSource", "playOnAwake": false}]},
       {"name": "Boost", "components": [{"type": "AudioSource", "enabled": false, "clip": "sounds/boost", "loop": true}]}]},
    {"name": "HUD", "layer": "UI",
     "components": [
       {"type": "UIControl", "UICamera": "UICamera", "pauseMenu": "HUD/PauseMenu",
        "coinIngameCointainer": "HUD/CoinContainer", "distanceInGameContainer": "HUD/DistanceContainer",
        "pauseButton": "HUD/pauseIngame", "NitrousUiParent": "HUD/NitrousUi", "GhostUiParent": "HUD/GhostUi",
        "GameEndMenu": "EndMenu", "GameEndUI": "EndUI", "Loading": "HUD/Loading",
        "TutorialParent": "HUD/TutorialParent", "NitrousParticle": "HUD/NitrousFlame",
        "coinMessageText": "HUD/Message/MessageText", "messageParent": "HUD/Message",
        "buttonTex": )",
               looks(), R"(,
        "buttonRenders": ["EndMenu/PlayAgain", "HUD/PauseMenu/mainmenu", "EndMenu/fShare", "HUD/PauseMenu/resume", "EndMenu/mainmenu"],
        "pauseButtonTex": )",
               looks(), R"(, "brakeButtonTex": )", looks(), R"(, "nitrousButton": )", looks(),
               R"(, "CameraChangeAngleText": )", looks(), R"(,
        "pauseButtonRenderer": "HUD/pauseIngame", "brakeRenderer": "HUD/BrakeButton",
        "nitrousButtonRenderer": "HUD/NitrousButton", "CameraChangeAngleRenderer": "HUD/CameraChangeAngleBtn",
        "speedoMeterNeedle": "HUD/Needle", "needleRotations": [30, 10, 80]}],
     "children": [
       )",
               button("BrakeButton", -2.2f, -4.5f), ",", button("NitrousButton", 2.2f, -4.5f), ",",
               button("pauseIngame", 2.2f, 4.8f), ",", button("CameraChangeAngleBtn", -2.2f, 4.8f),
               R"(,
       {"name": "CoinContainer", "layer": "UI", "children": [)",
               text("CoinsText", -2.5f, 3.5f), R"(]},
       {"name": "DistanceContainer", "layer": "UI", "children": [)",
               text("DistanceText", 0.5f, 3.5f), R"(]},
       {"name": "NitrousUi", "layer": "UI", "children": [
         {"name": "NitrousMeter", "layer": "UI", "position": [2, -3, 0],
          "components": [{"type": "TextMesh", "characterSize": 0.4},
                         {"type": "NitrousIndicator", "countDown": "HUD/NitrousUi/NitrousMeter", "nitrousDecrementSpeed": 10}]}]},
       {"name": "GhostUi", "layer": "UI", "children": [
         {"name": "GhostMeter", "layer": "UI", "position": [-2, -3, 0],
          "components": [{"type": "TextMesh", "characterSize": 0.4},
                         {"type": "GhostIndicator", "countDown": "HUD/GhostUi/GhostMeter"}]}]},
       {"name": "PauseMenu", "layer": "UI", "active": false, "children": [)",
               button("resume", 0, 1), ",", button("mainmenu", 0, -1), R"(]},
       {"name": "Message", "layer": "UI", "active": false, "children": [)",
               text("MessageText", 0, 2), R"(]},
       {"name": "NitrousFlame", "layer": "UI", "active": false},
       {"name": "Needle", "layer": "UI", "position": [0, -4, 0]},
       {"name": "Loading", "layer": "UI", "active": false},
       {"name": "TutorialParent", "layer": "UI", "active": false, "children": [
         {"name": "Tutorial", "layer": "UI", "scale": [0.5, 0.5, 0.5],
          "components": [{"type": "TiltTuto", "controller": "Controller", "description": "HUD/TutorialParent/Tutorial/Hint"}],
          "children": [{"name": "Hint", "layer": "UI", "scale": [2, 2, 2]}]}]}]},
    {"name": "EndMenu", "layer": "UI", "active": false,
     "components": [
       {"type": "EndScoreDisplayer", "coinsText": "EndMenu/EndCoins", "distancetext": "EndMenu/EndDistance",
        "bestDistanceText": "EndMenu/EndBest", "coins": 0, "playAgainButton": "EndMenu/PlayAgain",
        "mainMenuButton": "EndMenu/mainmenu", "FbButton": "EndMenu/fShare", "NewSticker": "EndMenu/NewSticker"}],
     "children": [
       )",
               text("EndCoins", 0, 3), ",", text("EndDistance", 0, 2), ",", text("EndBest", 0, 1),
               ",", button("PlayAgain", -2, -3), ",", button("mainmenu", 0, -3), ",",
               button("fShare", 2, -3), R"(,
       {"name": "NewSticker", "layer": "UI", "active": false}]},
    {"name": "EndUI", "layer": "UI", "active": false},
    {"name": "Controller",
     "components": [
       {"type": "GamePlayController",
        "trafficCars": [)",
               cars, R"(],
        "sideTres": ["templates/rig/tree.json", "templates/rig/tree.json"],
        "coinsParent": ["templates/rig/coins.json", "templates/rig/coins.json"],
        "powerPickups": ["templates/rig/MagnetPickup.json", "templates/rig/InstantNitrousPickup.json"],
        "ghostPickups": ["templates/rig/GhostPickup.json", "templates/rig/GhostPickup.json"],
        "playerBIKEs": )",
               list(templatePath("bike"), 12), R"(,
        "trafficPositions": [-4.5, -1.5, 1.5, 4.5],
        "gameEndMenu": "EndMenu", "gameEndUI": "EndUI",
        "coinsText": "HUD/CoinContainer/CoinsText", "distanceText": "HUD/DistanceContainer/DistanceText"}]}
)");
}

}  // namespace rig

// The build order of the rig: two scenes without a ride first, as in the game.
inline const std::vector<std::string>& rigScenes() {
    static const std::vector<std::string> s = {"Splash",       "MainMenu",   "highWayGameplay",
                                               "cityGameplay", "CityLights", "NightGameplay"};
    return s;
}

// The rig's assets and a game test engine on them. Every gameplay scene of the build holds the
// same world; "Splash" and "MainMenu" stay empty unless a test writes them.
class RacerRig {
  public:
    RacerRig() : assets_(rigScenes()) {
        rig::writeTemplates(assets_);
        for (size_t i = 2; i < rigScenes().size(); ++i)
            assets_.writeScene(rigScenes()[i], rig::gameplayObjects());
        engine_ = std::make_unique<GameTestEngine>(GameTestOptions{.assetDir = assets_.dir()});
    }

    GameTestEngine& t() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    const RigAssets& assets() const { return assets_; }

    void load(const std::string& name = "highWayGameplay") { engine_->load(name); }
    void frames(int n) { engine_->frames(n); }
    void seconds(float s) { engine_->seconds(s); }

    // An object by path from a root object, inactive ones included; null if there is none.
    GameObject* find(std::string_view path) {
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        for (GameObject* root : scene().rootObjects()) {
            if (root->name() != first) continue;
            if (slash == std::string_view::npos) return root;
            if (Transform* t = root->transform().find(path.substr(slash + 1)))
                return &t->gameObject();
        }
        return nullptr;
    }
    template <class T>
    T* get(std::string_view path) {
        GameObject* g = find(path);
        return g ? g->getComponent<T>() : nullptr;
    }

    GamePlayController* controller() { return get<GamePlayController>("Controller"); }
    GameObject* bikeObject() {
        GamePlayController* c = controller();
        return c && c->playerObj ? c->playerObj.get() : nullptr;
    }
    playerBIKEControl* bike() {
        GameObject* b = bikeObject();
        return b ? b->getComponent<playerBIKEControl>() : nullptr;
    }

    // Objects whose name starts with `prefix`, live and not about to go.
    int countNamed(std::string_view prefix) {
        int n = 0;
        for (GameObject* root : scene().rootObjects())
            if (root->name().rfind(prefix, 0) == 0 && !root->isDestroyRequested()) ++n;
        return n;
    }

  private:
    QuietLog quiet_;
    RigAssets assets_;
    std::unique_ptr<GameTestEngine> engine_;
};

}  // namespace nitro::test
