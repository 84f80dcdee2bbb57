#pragma once
// The in-run control panel and heads-up display: brake, nitrous, pause, resume, camera change,
// play again, main menu and continue, the speedometer needle, the close-call coin message.
// Buttons are 3D objects hit by a ray from the interface camera, told apart by object name.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Event.h"
#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class Camera;
class MeshRenderer;
class Rigidbody;
class TextMesh;
class Texture;
template <class T>
class Describe;

class UIControl : public Behaviour {
  public:
    static inline Ref<UIControl> Static;
    static inline bool isBrakesOn = false;
    static void resetStatics();

    // ---- designer data ----
    Ref<Camera> UICamera;
    Ref<GameObject> pauseMenu;
    Ref<GameObject> coinIngameCointainer, distanceInGameContainer;
    Ref<GameObject> pauseButton;
    Ref<GameObject> NitrousUiParent, GhostUiParent;
    Ref<GameObject> GameEndMenu, GameEndUI;
    Ref<GameObject> Loading;
    Ref<GameObject> TutorialParent;
    Ref<GameObject> NitrousParticle;
    Ref<TextMesh> coinMessageText;
    Ref<GameObject> messageParent;
    std::vector<std::shared_ptr<Texture>> buttonTex;  // [0] normal, [1] pressed
    // [0] "PlayAgain", [1] and [4] "mainmenu", [2] "fShare", [3] "resume"
    std::vector<Ref<MeshRenderer>> buttonRenders;
    std::vector<std::shared_ptr<Texture>> pauseButtonTex, brakeButtonTex, nitrousButton,
        CameraChangeAngleText;
    Ref<MeshRenderer> pauseButtonRenderer, brakeRenderer, nitrousButtonRenderer,
        CameraChangeAngleRenderer;
    Ref<Transform> speedoMeterNeedle;
    std::vector<float> needleRotations{0, 0, 0};  // [0] riding, [1] braking, [2] nitrous

    // ---- run time ----
    int neddleIndex = 0;
    Ref<GameObject> hit;  // object of the last press or release ray hit
    Ref<Rigidbody> playerRigidBody;

    static void describe(Describe<UIControl>& d);

    void onEnable() override;
    void onDisable() override;
    void update() override;

    void downState(Vec3 pointer);
    void upState(Vec3 pointer);
    void showCoinAwardMessage();
    void PlayAfterwatchingAds();
    void LoadingBg();
    void onGameEnd(const void* sender, const EventArgs& e);

  private:
    // The heads-up display that pause and the run's end hide: coins, distance, nitrous, ghost
    // and the pause button.
    void showHeadsUp(bool on);

    // On a phone every finger presses and releases the buttons as the pointer does, so one
    // thumb brakes while the other burns nitrous; a button still held by one finger stays
    // pressed when another lets go. By touch finger id (0: the pointer), what its press hit.
    void press(int finger, Vec3 at);
    void release(int finger, Vec3 at);
    void keepHeldButtons();
    std::vector<std::pair<int, std::string>> pressedBy_;
};

}  // namespace nitro
