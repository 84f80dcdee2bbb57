/*
 * Describes the game to the engine and wires its parts together. racerGame() returns a record
 * holding the names, the first scene and two functions, which it passes on without calling.
 * registerRacerTypes() registers the shared template's types, points RacerLink at this game's run
 * state and continue functions, then enters enums and components in the one TypeRegistry under
 * text names. resetRacerStatics() calls the reset of each listed class and ends with the
 * template's own. A new component belongs in the first list, and one with static state in both.
 */
#include "game/core/RacerGame.h"

#include "game/ads/AdsManagerZorvik.h"
#include "game/ads/ShowAds.h"
#include "game/ads/TestScript.h"
#include "game/bike/BIKECamera.h"
#include "game/bike/playerBIKEControl.h"
#include "game/core/GamePlayController.h"
#include "game/hud/EndScoreDisplayer.h"
#include "game/hud/SoundController.h"
#include "game/hud/TiltTuto.h"
#include "game/hud/UIControl.h"
#include "game/hud/takeScreenShot.h"
#include "game/menus/BIKESelection.h"
#include "game/menus/InAppOpen.h"
#include "game/menus/InappPurchases.h"
#include "game/menus/LoadingSpin.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PurchaseItems.h"
#include "game/menus/SpalshScreen.h"
#include "game/menus/TotalCoins.h"
#include "game/menus/buyPopUP.h"
#include "game/menus/floatTruncateTest.h"
#include "game/menus/freeCoinsADpromotion.h"
#include "game/menus/levelSelection.h"
#include "game/menus/store.h"
#include "game/powers/CloseCall.h"
#include "game/powers/Ghost.h"
#include "game/powers/GhostIndicator.h"
#include "game/powers/NitrousIndicator.h"
#include "game/powers/coinControl.h"
#include "game/services/RacerLink.h"
#include "game/services/TemplateTypes.h"
#include "game/world/CameraMove.h"
#include "game/world/Destroyer.h"
#include "game/world/GUIManager.h"
#include "game/world/JustOneHeavyVechileOnScene.h"
#include "game/world/ObjectRotate.h"
#include "game/world/RoadGenerator.h"
#include "game/world/Rotate.h"
#include "game/world/TrggerVehicleSound.h"
#include "game/world/TriggerGamePlay.h"
#include "game/world/moveTopoint.h"
#include "game/world/rigidSpeed.h"
#include "game/world/rigidbodyTravel.h"
#include "game/world/rockRotate.h"
#include "game/world/scrollUv.h"
#include "game/world/sideStaticObjects.h"
#include "game/world/skyFollow.h"
#include "game/world/test.h"
#include "game/world/trafficCar.h"
#include "game/world/tweens.h"
#include "game/world/uvscro.h"
#include "scene/Describe.h"

namespace nitro {

Game racerGame() {
    // The initialisers follow the order in which Game declares its members, as C++20 requires; a
    // member not named here takes its default.
    return {.name = "racer",
            .windowTitle = "Nitrolane",
            .firstScene = "Splash",
            .registerTypes = registerRacerTypes,
            .resetStatics = resetRacerStatics};
}

void registerRacerTypes() {
    Tolvo::registerTemplateTypes();
    // The template's run listeners follow this game's run state; its continue reward
    // continues this game's lost run.
    Tolvo::RacerLink::gameStateChanged = &GamePlayController::GameStateChanged;
    // RecoverLostGame is static, so its address is a plain function pointer and needs no
    // controller instance. The call still works once the run's controller is disabled or
    // destroyed, since it reads only static counts.
    Tolvo::RacerLink::recoverLostGame = &GamePlayController::RecoverLostGame;
    // Looks up UIControl::Static at the time of the call, not now: a pointer stored here could be
    // null or outlive its scene. With no in-run interface the call does nothing.
    Tolvo::RacerLink::playAfterWatchingAds = [] {
        if (UIControl::Static) UIControl::Static->PlayAfterwatchingAds();
    };

    // Held by reference, since a plain auto would ask for a copy and the entries would miss the
    // shared registry.
    auto& r = TypeRegistry::instance();
    // Each number is typed by hand and must equal the enumerator's value. GameMode's 0 to 7 also
    // index the score keys in scoreKey(), so CITY entered as 2 would stand for DAYBEACH and its
    // key.
    r.addEnum<GamePlayController::GameMode>("GameMode", {{"HIGHWAY", 0},
                                                         {"CITY", 1},
                                                         {"DAYBEACH", 2},
                                                         {"NIGHTBEACH", 3},
                                                         {"DOCK", 4},
                                                         {"ISLAND", 5},
                                                         {"DESERT", 6},
                                                         {"VILLAGE", 7},
                                                         {"DEFAULT", 8}});
    r.addEnum<Rotate::PowerUpState>("Rotate.PowerUpState",
                                    {{"COINS", 0}, {"POWERUPS", 1}, {"DEFAULT", 2}});
    r.addEnum<tweens::Tweenbuttons>("tweens.Tweenbuttons", {{"inGameEndScroller", 0},
                                                            {"slideToLeftSide", 1},
                                                            {"slideToRightSide", 2},
                                                            {"bringToTop", 3},
                                                            {"bringToDown", 4}});
    // This name and GameMode carry no owner class, unlike the two between them, so they have to
    // stay unique on their own.
    r.addEnum<playerBIKEControl::playerstates>("playerstates",
                                               {{"playerLive", 0}, {"Playerdead", 1}});

    // core and bike
    r.add<GamePlayController>("GamePlayController");
    // The text is separate from the type: renaming the C++ class leaves the registered name as it
    // is, and changing the text changes the name that lookups must use.
    r.add<playerBIKEControl>("playerBIKEControl");
    r.add<BIKECamera>("BIKECamera");
    // world
    r.add<trafficCar>("trafficCar");
    r.add<JustOneHeavyVechileOnScene>("JustOneHeavyVechileOnScene");
    r.add<TrggerVehicleSound>("TrggerVehicleSound");
    r.add<RoadGenerator>("RoadGenerator");
    r.add<TriggerGamePlay>("TriggerGamePlay");
    r.add<Destroyer>("Destroyer");
    r.add<moveTopoint>("moveTopoint");
    r.add<scrollUv>("scrollUv");
    r.add<uvscro>("uvscro");
    r.add<skyFollow>("skyFollow");
    r.add<Rotate>("Rotate");
    r.add<rockRotate>("rockRotate");
    r.add<rigidSpeed>("rigidSpeed");
    r.add<test>("test");
    r.add<tweens>("tweens");
    r.add<sideStaticObjects>("sideStaticObjects");
    r.add<rigidbodyTravel>("rigidbodyTravel");
    r.add<GUIManager>("GUIManager");
    r.add<ObjectRotate>("ObjectRotate");
    r.add<CameraMove>("CameraMove");
    // powers
    r.add<coinControl>("coinControl");
    r.add<NitrousIndicator>("NitrousIndicator");
    r.add<Ghost>("Ghost");
    r.add<GhostIndicator>("GhostIndicator");
    r.add<CloseCall>("CloseCall");
    // in-run interface
    r.add<UIControl>("UIControl");
    r.add<EndScoreDisplayer>("EndScoreDisplayer");
    r.add<SoundController>("SoundController");
    r.add<TiltTuto>("TiltTuto");
    r.add<takeScreenShot>("takeScreenShot");
    // menus
    r.add<SpalshScreen>("SpalshScreen");
    r.add<MainMenu>("MainMenu");
    r.add<LoadingSpin>("LoadingSpin");
    r.add<levelSelection>("levelSelection");
    r.add<BIKESelection>("BIKESelection");
    r.add<buyPopUP>("buyPopUP");
    r.add<TotalCoins>("TotalCoins");
    r.add<PurchaseItems>("PurchaseItems");
    r.add<store>("store");
    r.add<InappPurchases>("InappPurchases");
    r.add<freeCoinsADpromotion>("freeCoinsADpromotion");
    r.add<InAppOpen>("InAppOpen");
    r.add<floatTruncateTest>("floatTruncateTest");
    // ad placement
    r.add<AdsManagerZorvik>("AdsManagerZorvik");
    r.add<ShowAds>("ShowAds");
    r.add<TestScript>("TestScript");
}

void resetRacerStatics() {
    // Static members live as long as the process, so without these calls a second start in the
    // same process would still see the first one's coins, run state and listeners.
    GamePlayController::resetStatics();
    playerBIKEControl::resetStatics();
    BIKECamera::resetStatics();
    JustOneHeavyVechileOnScene::resetStatics();
    RoadGenerator::resetStatics();
    coinControl::resetStatics();
    NitrousIndicator::resetStatics();
    GhostIndicator::resetStatics();
    UIControl::resetStatics();
    EndScoreDisplayer::resetStatics();
    SoundController::resetStatics();
    BIKESelection::resetStatics();
    levelSelection::resetStatics();
    buyPopUP::resetStatics();
    TotalCoins::resetStatics();
    AdsManagerZorvik::resetStatics();
    // Covers the template's own statics, the counterpart of registerTemplateTypes() above.
    Tolvo::resetTemplateStatics();
}

}  // namespace nitro
