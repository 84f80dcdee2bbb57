/*
 * Writes a set of scene files and runs the game engine on them. The functions in menurig return
 * scene data as JSON text; the MenuRig constructor stores that text as scenes and then starts the
 * engine on their folder. Tests call load, run a frame and then tap, looking objects up by
 * slash-separated path. Components in the JSON name each other by the same paths, so renaming an
 * object means changing its references here and the lookups in the tests.
 */
#pragma once
// A small menu scene for the menu behaviour tests, written as scene data: the main menu, the
// bike garage with twelve models, the purchase popup, the level selection, the item shop, the
// loading screen, the coin-pack and free-coins screens, a coin wallet and the sound effects.
// Every gameplay scene the level buttons name holds the rig's gameplay world.

#include <string>
#include <vector>

#include "game/RacerRig.h"

namespace nitro::test {

namespace menurig {

// Gives the models as JSON array elements M0 to M11 with just M0 active, the state a fresh scene
// starts in. The comma goes before each element except the first, so the list has no trailing one.
inline std::string models() {
    std::string out;
    for (int i = 0; i < 12; ++i)
        out += str(i ? ", " : "", R"({"name": "M)", i, R"(", "active": )",
                   i == 0 ? "true" : "false", "}");
    return out;
}

// Quoted paths of the same twelve models in the same order, so that entry i of BIKEMeshObjs is
// model Mi. The count has to match the one in models.
inline std::string modelPaths() {
    std::string out;
    for (int i = 0; i < 12; ++i) out += str(i ? ", " : "", "\"Garage/Models/M", i, "\"");
    return out;
}

// The level buttons in a grid of three columns.
inline std::string levelButtons() {
    // The thirteen names fill the grid row by row. The loop below repeats the count, so a new
    // button needs both changed.
    const char* names[] = {"highway", "city",     "beachday", "beachnight", "Bridgevalley",
                           "Island",  "Desert",   "Village",  "UrbanCity",  "NightCity",
                           "BACK",    "dayLight", "Sunny"};
    std::string out;
    for (int i = 0; i < 13; ++i) {
        // Columns are 2 apart and rows 1.6. Index 4 gives column 1 and row 1, so "Bridgevalley"
        // sits at (0, 2.9); index 12 gives column 0 and row 4, so "Sunny" sits at (-2, -1.9).
        const int column = i % 3, row = i / 3;
        out += str(i ? ", " : "", rig::button(names[i], -2.0f + 2.0f * column, 4.5f - 1.6f * row));
    }
    return out;
}

// Returns the root objects separated by commas, without enclosing brackets. MainMenuScreen is the
// one screen that starts active. CoinPacks and FreeCoins are bare objects, because the tests using
// this rig ask no more than whether they are shown.
inline std::string sceneObjects() {
    using rig::button;
    using rig::looks;
    using rig::text;
    // Raw JSON alternates with helper calls, and the commas between children are partly in the raw
    // text and partly separate arguments; losing one breaks the whole scene. The camera's half
    // height is 5.68, so anything to be tapped has to lie between -5.68 and 5.68 in y. The
    // garage's play and buyBIKE buttons share one position, so the garage must show one at a time
    // for a tap there to be clear.
    return str(
        R"(
    {"name": "UICamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5.68, "depth": 1,
                     "clearFlags": "SolidColor", "cullingMask": ["UI"]}]},
    {"name": "Sound",
     "components": [
       {"type": "AudioSource", "playOnAwake": false},
       {"type": "SoundController", "audioSources": ["Sound/Src0", "Sound/Src1"], "clickSound": "sounds/click",
        "pickUpSound": "sounds/pickup", "coinHitSound": "sounds/coin"}],
     "children": [
       {"name": "Src0", "components": [{"type": "AudioSource", "playOnAwake": false}]},
       {"name": "Src1", "components": [{"type": "AudioSource", "playOnAwake": false}]}]},
    {"name": "Wallet", "layer": "UI", "position": [0, 5.2, 0],
     "components": [{"type": "TextMesh", "characterSize": 0.4}, {"type": "TotalCoins", "coinsTxt": "Wallet"}]},
    {"name": "MainMenuScreen", "layer": "UI",
     "components": [
       {"type": "MainMenu", "uiCamera": "UICamera",
        "menuButtonRenders": ["MainMenuScreen/Play", "MainMenuScreen/Store", "MainMenuScreen/more",
                              "MainMenuScreen/RateUs", "MainMenuScreen/Quit"],
        "buttonTexture": )",
        looks(), R"(, "storeObject": "Store", "BIKESelection": "Garage", "FreeCoins": "FreeCoins"}],
     "children": [)",
        button("Play", 0, 2), ",", button("Store", 0, 0.5f), ",", button("more", -2, -1), ",",
        button("RateUs", 0, -1), ",", button("Quit", 2, -1), ",", button("plus", 2, 4),
        R"(, {"name": "Backdrop", "layer": "UI", "position": [0, -4, 0],
                 "components": [{"type": "BoxCollider", "size": [2, 0.5, 0.2]}]}]},
    {"name": "Garage", "layer": "UI", "active": false,
     "components": [
       {"type": "BIKESelection", "uiCamera": "UICamera",
        "buttonRenders": ["Garage/next", "Garage/previous", "Garage/play", "Garage/buyBIKE", "Garage/wwq"],
        "buttonTexture": )",
        looks(), R"(, "buyButton": "Garage/buyBIKE", "playButton": "Garage/play",
        "buyPopUp": "BuyPopup", "InAPPMenu": "CoinPacks", "loadingLevelObj": "Levels", "menuObj": "MainMenuScreen",
        "BIKEMeshObjs": [)",
        modelPaths(), R"(],
        "BIKESpeedDisplayText": "Garage/Speed", "BIKEPriceDisplayText": "Garage/Price", "headingText": "Garage/Heading"}],
     "children": [)",
        button("next", 2, 0), ",", button("previous", -2, 0), ",", button("play", 0, -3), ",",
        button("buyBIKE", 0, -3, false), ",", button("wwq", 0, -4.5f), ",", text("Heading", 0, 4),
        ",", text("Speed", 0, 3.5f), ",", text("Price", 0, 3), R"(,
       {"name": "Models", "children": [)",
        models(), R"(]}]},
    {"name": "BuyPopup", "layer": "UI", "active": false,
     "components": [{"type": "buyPopUP", "costText": "BuyPopup/Cost", "BIKESelectionMenu": "Garage", "uiCamera": "UICamera"}],
     "children": [)",
        text("Cost", 0, 1), ",", button("YES", -1.5f, -1), ",", button("NO", 1.5f, -1), R"(]},
    {"name": "CoinPacks", "layer": "UI", "active": false},
    {"name": "FreeCoins", "layer": "UI", "active": false},
    {"name": "Levels", "layer": "UI", "active": false,
     "components": [{"type": "levelSelection", "uiCamera": "UICamera", "BIKESelection": "Garage", "LadingSpin": "Loading"}],
     "children": [)",
        levelButtons(), R"(]},
    {"name": "Loading", "layer": "UI", "active": false,
     "components": [{"type": "LoadingSpin", "rotationDirection": [0, 0, -180]}]},
    {"name": "Store", "layer": "UI", "active": false,
     "components": [
       {"type": "PurchaseItems", "Cam": "UICamera", "mainmenu": "MainMenuScreen", "Storemenu": "Store",
        "inAppMenu": "CoinPacks", "NitrousCountTxt": "Store/Count",
        "MagnetPower1": "Store/Lamp1", "MagnetPower2": "Store/Lamp2", "MagnetPower3": "Store/Lamp3", "MagnetPower4": "Store/Lamp4",
        "BuyNitrousRender": "Store/BuyNitrous", "BuyMagnetRender": "Store/BuyMagnet", "BackRender": "Store/BackBtn",
        "BuyNitrousTexture": )",
        looks(), R"(, "BuyMagnetTexture": )", looks(), R"(, "BackTexture": )", looks(), R"(}],
     "children": [)",
        button("BuyNitrous", -1.5f, 1), ",", button("BuyMagnet", 1.5f, 1), ",",
        button("BackBtn", -2, -4), ",", button("OkayBtn", 2, -4), ",", text("Count", -1.5f, 2), R"(,
       {"name": "Lamp1", "active": false}, {"name": "Lamp2", "active": false},
       {"name": "Lamp3", "active": false}, {"name": "Lamp4", "active": false}]}
)");
}

// The order matters: Splash and MainMenu come first, and the constructor gives every entry from
// index 2 on the gameplay world. A new gameplay scene belongs after those two. The list is built
// once, on the first call, and shared by reference.
inline const std::vector<std::string>& scenes() {
    static const std::vector<std::string> s = {"Splash",       "MainMenu",      "highWayGameplay",
                                               "cityGameplay", "BeachDay",      "BeachNight",
                                               "GreenVally",   "Island",        "Desert",
                                               "Village",      "UrbanGameplay", "NightGameplay"};
    return s;
}

}  // namespace menurig

// The menu scene and the gameplay scenes it leads to, on a game test engine.
class MenuRig {
  public:
    // The files must exist before the engine starts on their folder, so the engine is created
    // last, in the body, and held by pointer instead of being built with the other members.
    MenuRig() : assets_(menurig::scenes()) {
        rig::writeTemplates(assets_);
        assets_.writeScene("MainMenu", menurig::sceneObjects());
        // Starts at 2 to leave out Splash and MainMenu, the latter having been written above with
        // its own objects.
        for (size_t i = 2; i < menurig::scenes().size(); ++i)
            assets_.writeScene(menurig::scenes()[i], rig::gameplayObjects());
        engine_ = std::make_unique<GameTestEngine>(GameTestOptions{.assetDir = assets_.dir()});
    }

    GameTestEngine& t() { return *engine_; }
    // Replaces the current scene, so pointers taken earlier with find or get must be fetched
    // again.
    void load() { engine_->load("MainMenu"); }
    void frames(int n) { engine_->frames(n); }
    void seconds(float s) { engine_->seconds(s); }
    const std::string& scene() const { return engine_->engine().activeSceneName(); }

    // Matches the first path part against the root objects and leaves the rest to Transform::find:
    // "Garage/Models/M3" looks for "Models/M3" below the root "Garage". Without a slash the root
    // itself is the result. When a root has the right name but lacks the rest, the search goes on
    // to the next root, and it ends in null when none fits.
    GameObject* find(std::string_view path) {
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        for (GameObject* root : engine_->scene().rootObjects()) {
            if (root->name() != first) continue;
            if (slash == std::string_view::npos) return root;
            if (Transform* t = root->transform().find(path.substr(slash + 1)))
                return &t->gameObject();
        }
        return nullptr;
    }
    // Null can mean that the path leads nowhere or that the object has no such component.
    template <class T>
    T* get(std::string_view path) {
        GameObject* g = find(path);
        return g ? g->getComponent<T>() : nullptr;
    }
    // Looks at the whole parent chain: a button inside a hidden screen is not shown, even when its
    // own flag is on. A path that isn't found counts as not shown too.
    bool shown(std::string_view path) {
        GameObject* g = find(path);
        return g && g->activeInHierarchy();
    }
    // The screens of the menu, and which of them are shown.
    std::vector<std::string> screensShown() {
        // The result follows the order of this list, not the order in which screens were opened.
        // Comparing it with a single name also proves that the other seven are hidden.
        std::vector<std::string> out;
        for (const char* s : {"MainMenuScreen", "Garage", "BuyPopup", "CoinPacks", "FreeCoins",
                              "Levels", "Loading", "Store"})
            if (shown(s)) out.push_back(s);
        return out;
    }

  private:
    // Members are destroyed in reverse order, so the engine goes before the assets it runs on, and
    // the log guard goes last.
    QuietLog quiet_;
    RigAssets assets_;
    std::unique_ptr<GameTestEngine> engine_;
};

}  // namespace nitro::test
