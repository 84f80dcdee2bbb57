/*
 * Turns pointer, touch and key input into braking, nitrous, camera, pause and scene changes, and
 * moves the speedometer needle. In update, presses go through press to downState and releases
 * through release to upState; both find the button by a ray and its object name. Brake and nitrous
 * act on the press, while pausing, resuming and the camera change wait for the release. Since
 * upState clears the brake and the pressed looks, release then calls keepHeldButtons to restore
 * what other fingers still hold. Both restart paths end in a delayed LoadingBg, and the gameEnded
 * event hides the display.
 */
#include "game/hud/UIControl.h"

#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "game/bike/BIKECamera.h"
#include "game/bike/playerBIKEControl.h"
#include "game/core/ButtonLook.h"
#include "game/core/GamePlayController.h"
#include "game/core/ScreenRay.h"
#include "game/hud/SoundController.h"
#include "game/menus/BIKESelection.h"
#include "game/powers/NitrousIndicator.h"
#include "input/Input.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/TextMesh.h"
#include "render/Texture.h"
#include "scene/Describe.h"
#include "scene/Engine.h"

namespace nitro {

// Ties each string to a member, so a renamed member must keep its old string for existing data to
// match. The run-time members hit, neddleIndex and playerRigidBody are left out.
void UIControl::describe(Describe<UIControl>& d) {
    d.field("UICamera", &UIControl::UICamera)
        .field("pauseMenu", &UIControl::pauseMenu)
        .field("coinIngameCointainer", &UIControl::coinIngameCointainer)
        .field("distanceInGameContainer", &UIControl::distanceInGameContainer)
        .field("pauseButton", &UIControl::pauseButton)
        .field("NitrousUiParent", &UIControl::NitrousUiParent)
        .field("GhostUiParent", &UIControl::GhostUiParent)
        .field("GameEndMenu", &UIControl::GameEndMenu)
        .field("GameEndUI", &UIControl::GameEndUI)
        .field("Loading", &UIControl::Loading)
        .field("TutorialParent", &UIControl::TutorialParent)
        .field("NitrousParticle", &UIControl::NitrousParticle)
        .field("coinMessageText", &UIControl::coinMessageText)
        .field("messageParent", &UIControl::messageParent)
        .field("buttonTex", &UIControl::buttonTex)
        .field("buttonRenders", &UIControl::buttonRenders)
        .field("pauseButtonTex", &UIControl::pauseButtonTex)
        .field("brakeButtonTex", &UIControl::brakeButtonTex)
        .field("nitrousButton", &UIControl::nitrousButton)
        .field("CameraChangeAngleText", &UIControl::CameraChangeAngleText)
        .field("pauseButtonRenderer", &UIControl::pauseButtonRenderer)
        .field("brakeRenderer", &UIControl::brakeRenderer)
        .field("nitrousButtonRenderer", &UIControl::nitrousButtonRenderer)
        .field("CameraChangeAngleRenderer", &UIControl::CameraChangeAngleRenderer)
        .field("speedoMeterNeedle", &UIControl::speedoMeterNeedle)
        .field("needleRotations", &UIControl::needleRotations)
        .method("showCoinAwardMessage", &UIControl::showCoinAwardMessage)
        .method("PlayAfterwatchingAds", &UIControl::PlayAfterwatchingAds)
        .method("LoadingBg", &UIControl::LoadingBg);
}

// Statics outlive the component, so a brake held as one run ends would otherwise still be on in
// the next.
void UIControl::resetStatics() {
    Static = nullptr;
    isBrakesOn = false;
}

namespace {

// Skips an unset reference, so a scene may leave out some of the panels and callers need no checks
// of their own.
void show(const Ref<GameObject>& g, bool on) {
    if (g) g->setActive(on);
}

void playClick() {
    if (SoundController::Static)
        SoundController::Static->swithAudioSources(SoundController::Static->clickSound);
}

}  // namespace

// The panel enabled last becomes Static. The subscription made here is paired with the one removed
// in onDisable, which must name the same object and method.
void UIControl::onEnable() {
    Static = this;
    playerBIKEControl::gameEnded.subscribe(this, &UIControl::onGameEnd);
    show(TutorialParent, true);
}

void UIControl::onDisable() {
    playerBIKEControl::gameEnded.unsubscribe(this, &UIControl::onGameEnd);
}

// Pointer and touches come first, then the keys, which drive the same brake and nitrous flags, and
// last the needle.
void UIControl::update() {
    if (Input::getMouseButtonDown(0)) press(0, Input::mousePosition());
    if (Input::getMouseButtonUp(0)) release(0, Input::mousePosition());
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::getTouch(i);
        // Finger 0 has already been handled as mouse button 0; taking it again here would run its
        // press and release twice.
        if (t.fingerId == 0) continue;  // the pointer, above
        const Vec3 at{t.position.x, t.position.y, 0};
        // A canceled touch counts as a release; otherwise its entry would stay in pressedBy_ and
        // the button would seem held for good.
        if (t.phase == TouchPhase::Began)
            press(t.fingerId, at);
        else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
            release(t.fingerId, at);
    }

    const bool nitrousUp = Input::getKeyUp(Key::UpArrow) || Input::getKeyUp(Key::RightControl);
    // The release is handled before the press below, so letting go of one nitrous key in the frame
    // the other goes down leaves nitrous on.
    if (nitrousUp) {
        if (NitrousIndicator::Static) NitrousIndicator::Static->isNitrousOn = false;
        playerBIKEControl::isDoubleSpeed = 1;
    }
    if (nitrousUp) ButtonLook::set(nitrousButtonRenderer, nitrousButton, 0);
    // Needs a count of at least 2: with 1 left the key does nothing, the same limit as for the
    // on-screen button.
    if ((Input::getKeyDown(Key::UpArrow) || Input::getKeyDown(Key::RightControl)) &&
        NitrousIndicator::NitrousCount > 1) {
        if (NitrousIndicator::Static) NitrousIndicator::Static->isNitrousOn = true;
        ButtonLook::set(nitrousButtonRenderer, nitrousButton, 1);
    }
    if (Input::getKeyDown(Key::DownArrow) || Input::getKeyDown(Key::Space)) {
        isBrakesOn = true;
        ButtonLook::set(brakeRenderer, brakeButtonTex, 1);
    }
    if (Input::getKeyUp(Key::DownArrow) || Input::getKeyUp(Key::Space)) {
        isBrakesOn = false;
        ButtonLook::set(brakeRenderer, brakeButtonTex, 0);
    }

    // The needle creeps a fixed share of the way each frame and trembles around its target.
    if (speedoMeterNeedle && neddleIndex >= 0 &&
        neddleIndex < static_cast<int>(needleRotations.size())) {
        // The bike's index shifts the target by one degree per bike: with a base of 0 and bike 4
        // the needle trembles around 4. A new random offset is drawn each frame.
        float target = needleRotations[neddleIndex] + static_cast<float>(BIKESelection::BIKEIndex) +
                       static_cast<float>(Random::range(-3, 3));
        // Covers 1% of the remaining turn per frame, not per second, so about 63% of the way to a
        // steady target after 100 frames. The small share also damps the random offset to a slight
        // tremble.
        speedoMeterNeedle->setRotation(
            Quat::slerp(speedoMeterNeedle->rotation(), Quat::euler(0, 0, target), 0.01f));
    }
}

// downState must run first, because it sets hit, whose name is stored here. A press that hits
// nothing is stored with an empty name, which keepHeldButtons matches to no button.
void UIControl::press(int finger, Vec3 at) {
    downState(at);
    pressedBy_.emplace_back(finger, hit ? hit->name() : std::string());
}

void UIControl::release(int finger, Vec3 at) {
    // Drops the finger before keepHeldButtons runs, or its own button would be pressed again at
    // once.
    std::erase_if(pressedBy_, [finger](const auto& p) { return p.first == finger; });
    upState(at);
    keepHeldButtons();
}

// Repairs what upState cleared for everyone. If finger 0 holds the brake and finger 2 lets go of
// nitrous, upState sets isBrakesOn to false and this sets it back to true within the same call.
// The name stored at the press counts, not where the finger is now.
void UIControl::keepHeldButtons() {
    for (const auto& [finger, name] : pressedBy_) {
        if (name == "BrakeButton") {
            isBrakesOn = true;
            // Nitrous gets only its look back, and only while isNitrousOn is still set, since
            // upState clears that flag just for a release over the nitrous button itself.
            ButtonLook::set(brakeRenderer, brakeButtonTex, 1);
        } else if (name == "NitrousButton" && NitrousIndicator::Static &&
                   NitrousIndicator::Static->isNitrousOn) {
            ButtonLook::set(nitrousButtonRenderer, nitrousButton, 1);
        }
    }
}

// Leaves hit null when the ray meets nothing, and then plays no click. The menu buttons change
// their look here and do their main work in upState.
void UIControl::downState(Vec3 pointer) {
    GameObject* h = ScreenRay::hit(UICamera.get(), pointer, 500);
    hit = h;
    if (!h) return;
    playClick();
    const std::string& n = h->name();
    if (n == "BrakeButton") {
        isBrakesOn = true;
        ButtonLook::set(brakeRenderer, brakeButtonTex, 1);
    } else if (n == "NitrousButton") {
        // With a count of 1 or 0 the press clicks but neither starts nitrous nor changes the look.
        if (NitrousIndicator::NitrousCount > 1) {
            if (NitrousIndicator::Static) NitrousIndicator::Static->isNitrousOn = true;
            ButtonLook::set(nitrousButtonRenderer, nitrousButton, 1);
        }
    } else if (n == "CameraChangeAngleBtn") {
        ButtonLook::set(CameraChangeAngleRenderer, CameraChangeAngleText, 1);
    } else if (n == "pauseIngame") {
        ButtonLook::set(pauseButtonRenderer, pauseButtonTex, 1);
    } else if (n == "resume") {
        // Size checks like this one let a scene supply a shorter buttonRenders list; index 3 needs
        // at least four entries.
        if (buttonRenders.size() > 3) ButtonLook::set(buttonRenders[3], buttonTex, 1);
    } else if (n == "PlayAgain") {
        playClick();
        if (!buttonRenders.empty()) ButtonLook::set(buttonRenders[0], buttonTex, 1);
        GamePlayController::ResetLostGame();
    } else if (n == "mainmenu") {
        Log::info("mainmenu downState 0");
        // Two renderers belong to this name, so both are switched and whichever is on screen looks
        // pressed.
        if (buttonRenders.size() > 1) ButtonLook::set(buttonRenders[1], buttonTex, 1);
        if (buttonRenders.size() > 4) ButtonLook::set(buttonRenders[4], buttonTex, 1);
        GamePlayController::ResetLostGame();
        Log::info("mainmenu downState 1");
    } else if (n == "fShare") {
        if (buttonRenders.size() > 2) ButtonLook::set(buttonRenders[2], buttonTex, 1);
    }
}

// Acts on the object under the release point, whatever the press had hit: sliding onto a button
// and letting go there triggers it.
void UIControl::upState(Vec3 pointer) {
    // Looks and brake are reset before the ray is cast, so a finger that slid off its button and
    // lets go elsewhere still frees it.
    ButtonLook::set(pauseButtonRenderer, pauseButtonTex, 0);
    ButtonLook::set(nitrousButtonRenderer, nitrousButton, 0);
    ButtonLook::set(brakeRenderer, brakeButtonTex, 0);
    ButtonLook::set(CameraChangeAngleRenderer, CameraChangeAngleText, 0);
    if (buttonRenders.size() > 2) ButtonLook::set(buttonRenders[2], buttonTex, 0);
    isBrakesOn = false;

    GameObject* h = ScreenRay::hit(UICamera.get(), pointer, 500);
    hit = h;
    if (h) {
        const std::string& n = h->name();
        if (n == "NitrousButton") {
            if (NitrousIndicator::Static) NitrousIndicator::Static->isNitrousOn = false;
            playerBIKEControl::isDoubleSpeed = 1;
        } else if (n == "CameraChangeAngleBtn") {
            if (BIKECamera::Static) BIKECamera::Static->ChangeCamera();
        } else if (n == "pauseIngame") {
            // Stops game time while the menu is up. "resume" undoes the three steps: scale back to
            // 1, menu hidden, display shown.
            Time::setTimeScale(0);
            show(pauseMenu, true);
            showHeadsUp(false);
        } else if (n == "resume") {
            Time::setTimeScale(1);
            show(pauseMenu, false);
            showHeadsUp(true);
        } else if (n == "PlayAgain") {
            // A scene left from a paused game must not start paused: its waits would never end.
            Time::setTimeScale(1);
            GamePlayController::isGameEnded = false;
            show(GameEndMenu, false);
            show(GameEndUI, false);
            show(Loading, true);
            Log::info(toText(NitrousIndicator::NitrousCount));
            GamePlayController::ResetLostGame();
            // The half second keeps the Loading object on screen before LoadingBg reloads the
            // scene.
            invoke("LoadingBg", 0.5f);
        } else if (n == "mainmenu") {
            Log::info("mainmenu upState 0");
            GamePlayController::ResetLostGame();
            Time::setTimeScale(1);
            SceneManager::loadScene("MainMenu");
            Log::info("mainmenu upState 1");
        } else if (n == "fShare") {
            Log::info("fb share post");
        }
    }
    // Runs after the chosen action and also when nothing was hit, so no menu button keeps its
    // pressed look.
    for (auto& r : buttonRenders) ButtonLook::set(r, buttonTex, 0);
}

void UIControl::showHeadsUp(bool on) {
    show(coinIngameCointainer, on);
    show(distanceInGameContainer, on);
    show(NitrousUiParent, on);
    show(pauseButton, on);
    show(GhostUiParent, on);
}

void UIControl::showCoinAwardMessage() {
    // The visible message doubles as a lock: a count of 40 becomes 50 on the first call, and a
    // second call while the message is still up leaves it at 50, with no sound.
    if (messageParent && messageParent->activeSelf()) return;
    if (coinMessageText) coinMessageText->setText("+ 10");
    GamePlayController::collectedCoinsCounts += 10;
    show(messageParent, true);
    // The award is heard as well as seen: the coin sound, as for a coin picked up.
    if (SoundController::Static) SoundController::Static->playCoinHit();
}

// Restarts the run with the steps of "PlayAgain" in upState, but without calling ResetLostGame.
// The time scale goes back to 1 before the delayed call is set up.
void UIControl::PlayAfterwatchingAds() {
    Time::setTimeScale(1);
    GamePlayController::isGameEnded = false;
    show(GameEndMenu, false);
    show(GameEndUI, false);
    show(Loading, true);
    Log::info(toText(NitrousIndicator::NitrousCount));
    invoke("LoadingBg", 0.5f);
}

void UIControl::LoadingBg() {
    // Loading the active scene by its own name starts the same level again.
    SceneManager::loadScene(SceneManager::activeSceneName());
    show(Loading, false);
}

void UIControl::onGameEnd(const void*, const EventArgs&) {
    show(pauseMenu, false);
    showHeadsUp(false);
}

}  // namespace nitro
