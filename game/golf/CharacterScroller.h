#pragma once
// The character screen's carousel: a copy of every character template of the character
// manager in a row, swiped left and right (or a side one tapped) until the nearest snaps to the
// centre, where it stands forward, enlarged, and slowly spins. Below it: its price (none for a
// free one) and SELECT when it is unlocked, UNLOCK when the wallet holds enough coins to buy it,
// else a locked sign. Locked characters are black silhouettes. SELECT chooses the character and
// goes back to the game ("Main").
//
// The buttons are named after the fields that show them ("selectButon", "unlockButton",
// "lockButton"); the way back calls Exit.

#include <string>
#include <vector>

#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Ref.h"
#include "scene/Routine.h"

namespace nitro {

class UiText;
template <class T>
class Describe;

class CharacterScroller : public Behaviour {
  public:
    float minScale = 1, maxScale = 1.5f;
    float characterSpace = 3;
    float moveForwardAmount = 2;
    float swipeThresholdX = 5, swipeThresholdY = 30;  // pixels
    float rotateSpeed = 30;                           // degrees per second
    float snapTime = 0.3f;
    float resetRotateSpeed = 180;
    float scrollSpeedFactor = 0.25f;
    Vec3 centerPoint;
    Vec3 originalScale{1, 1, 1};
    Vec3 originalRotation;
    Ref<UiText> totalCoins, priceText;
    Ref<GameObject> priceImg, selectButon, unlockButton, lockButton;
    Color lockColor = Color::black();
    std::vector<Ref<GameObject>> listCharacter;
    Ref<GameObject> currentCharacter, lastCurrentCharacter;
    RoutineHandle rotateRoutine;
    Vec3 startPos, endPos;
    float startTime = 0, endTime = 0;
    bool isCurrentCharacterRotating = false, hasMoved = false;

    // Beyond the carousel's own: the character's name under it, the scene the way back loads,
    // and how far (pixels) a press may move and still be a tap on a character.
    Ref<UiText> nameText;
    std::string exitScene = "Main";
    float tapSlop = 12;

    static void describe(Describe<CharacterScroller>& d);

    void start() override;
    void update() override;

    void UnlockButton();
    void SelectButton();
    void Exit();
    // The template's button click, for the screen's buttons.
    void ButtonClickSound();
    void MoveAndScale(Transform& tf, Vec3 move);
    GameObject* FindCharacterNearestToCenter();
    Routine SnapAndRotate(float snapDistance);
    void StartRotateCurrentCharacter();
    void StopRotateCurrentCharacter(bool resetRotation);
    Routine CRRotateCharacter(Ref<Transform> tf);
    Routine CRResetCharacterRotation(Ref<Transform> tf);

  private:
    void paint(GameObject& character, bool unlocked);
    // The character whose copy is drawn nearest to the screen point, within a neighbour's
    // half-space; null when none.
    GameObject* characterAt(Vec2 screen);
    void refreshButtons();
    Vec3 pressedAt_;
};

}  // namespace nitro
