/*
 * Hands the engine a description of the golf game: its name, window title, first scene and two
 * callbacks. registerGolfTypes gives the type registry the behaviours and records under string
 * names and connects the template library to the golf events. resetGolfStatics clears the state
 * that the classes hold in statics, starting with the template's.
 */
#include "game/golf/GolfGame.h"

#include "game/golf/BackGroundScrollerController.h"
#include "game/golf/BackgroundGenerator.h"
#include "game/golf/BallCharacter.h"
#include "game/golf/CameraController.h"
#include "game/golf/CameraFollow.h"
#include "game/golf/CharacterScroller.h"
#include "game/golf/GameManager.h"
#include "game/golf/GroundManager.h"
#include "game/golf/PlaneGen1.h"
#include "game/golf/PlaneGen2.h"
#include "game/golf/PlaneGen3.h"
#include "game/golf/PlayerController.h"
#include "game/golf/UIManager.h"
#include "game/golf/WindArrow.h"
#include "game/services/TemplateTypes.h"
#include "game/template/GolfLink.h"
#include "scene/Describe.h"

namespace nitro {

Game golfGame() {
    return {.name = "golf",
            .windowTitle = "Nitrolane Golf",
            .firstScene = "Main",
            .registerTypes = registerGolfTypes,
            .resetStatics = resetGolfStatics};
}

void registerGolfTypes() {
    Tolvo::registerTemplateTypes();
    auto& r = TypeRegistry::instance();
    r.add<BackgroundType>("BackgroundType");
    // The record is nested in its controller, and its registered name spells that with a dot where
    // C++ writes a double colon.
    r.add<BackGroundScrollerController::Chain>("BackGroundScrollerController.Chain");
    r.add<GameManager>("GameManager");
    r.add<GroundManager>("GroundManager");
    r.add<PlaneGen1>("PlaneGen1");
    r.add<PlaneGen2>("PlaneGen2");
    r.add<PlaneGen3>("PlaneGen3");
    r.add<PlayerController>("PlayerController");
    r.add<CameraFollow>("CameraFollow");
    r.add<CameraController>("CameraController");
    r.add<WindArrow>("WindArrow");
    r.add<BackgroundGenerator>("BackgroundGenerator");
    r.add<BackGroundScrollerController>("BackGroundScrollerController");
    r.add<UIManager>("UIManager");
    r.add<CharacterScroller>("CharacterScroller");
    r.add<BallCharacter>("BallCharacter");
    // The template's screenshot sharer follows the golf game.
    Tolvo::GolfLink::gameStateChanged = &GameManager::GameStateChanged;
    // The link holds the addresses of the two static events and not copies, so subscribers added
    // through it and through the golf classes share the same events. The events live as long as
    // the process, so the addresses do not dangle.
    Tolvo::GolfLink::playerDied = &PlayerController::PlayerDied;
}

void resetGolfStatics() {
    Tolvo::resetTemplateStatics();
    GameManager::resetStatics();
    GroundManager::resetStatics();
    PlayerController::resetStatics();
    PlaneGen1::resetStatics();
    PlaneGen2::resetStatics();
}

}  // namespace nitro
