/*
 * Runs a carousel of characters that can be swiped, tapped, bought and selected. start() makes a
 * row of copies with the current character at centerPoint. update() reads the pointer: a swipe
 * drags the row, and its release, or a tap on a side character, chooses a new currentCharacter and
 * starts SnapAndRotate(), which brings it to the centre and sets it spinning. MoveAndScale() does
 * the moving in both cases, so size and depth follow from the distance to the centre.
 * currentCharacter and lastCurrentCharacter tell the buttons and the spin whether the choice
 * changed.
 */
#include "game/golf/CharacterScroller.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "game/services/SoundManager.h"
#include "game/services/Utilities.h"
#include "game/template/Character.h"
#include "game/template/CharacterManager.h"
#include "game/template/CoinManager.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "render/Renderer.h"
#include "scene/Describe.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "scene/Prefab.h"
#include "scene/Scene.h"
#include "scene/Time.h"
#include "ui/UiText.h"

namespace nitro {

namespace {
void show(const Ref<GameObject>& g, bool on) {
    if (g) g->setActive(on);
}
Tolvo::Character* characterOf(const Ref<GameObject>& g) {
    return g ? g->getComponent<Tolvo::Character>() : nullptr;
}
// Takes a pointer to a member, so the caller can name a sound without having the manager; when
// there is none, nothing plays.
void playSound(Tolvo::Sound Tolvo::SoundManager::*which) {
    if (auto* s = Tolvo::SoundManager::Instance()) s->PlaySound(s->*which, false, true, 1);
}
}  // namespace

// snapTime and resetRotateSpeed are divisors in the routines below, and half of characterSpace is
// one in MoveAndScale(), so zero must be kept out of them.
void CharacterScroller::describe(Describe<CharacterScroller>& d) {
    d.field("minScale", &CharacterScroller::minScale)
        .field("maxScale", &CharacterScroller::maxScale)
        .field("characterSpace", &CharacterScroller::characterSpace)
        .range(0.01)
        .field("moveForwardAmount", &CharacterScroller::moveForwardAmount)
        .field("swipeThresholdX", &CharacterScroller::swipeThresholdX)
        .field("swipeThresholdY", &CharacterScroller::swipeThresholdY)
        .field("rotateSpeed", &CharacterScroller::rotateSpeed)
        .field("snapTime", &CharacterScroller::snapTime)
        .range(0.01)
        .field("resetRotateSpeed", &CharacterScroller::resetRotateSpeed)
        .range(0.01)
        .field("scrollSpeedFactor", &CharacterScroller::scrollSpeedFactor)
        .field("centerPoint", &CharacterScroller::centerPoint)
        .field("originalScale", &CharacterScroller::originalScale)
        .field("originalRotation", &CharacterScroller::originalRotation)
        .field("totalCoins", &CharacterScroller::totalCoins)
        .field("priceText", &CharacterScroller::priceText)
        .field("priceImg", &CharacterScroller::priceImg)
        .field("selectButon", &CharacterScroller::selectButon)
        .field("unlockButton", &CharacterScroller::unlockButton)
        .field("lockButton", &CharacterScroller::lockButton)
        .field("lockColor", &CharacterScroller::lockColor)
        .field("nameText", &CharacterScroller::nameText)
        .field("exitScene", &CharacterScroller::exitScene)
        .field("tapSlop", &CharacterScroller::tapSlop)
        .method("UnlockButton", &CharacterScroller::UnlockButton)
        .method("SelectButton", &CharacterScroller::SelectButton)
        .method("Exit", &CharacterScroller::Exit)
        .method("ButtonClickSound", &CharacterScroller::ButtonClickSound);
}

// ---------------------------------------------------------------- set-up

void CharacterScroller::paint(GameObject& character, bool unlocked) {
    // Colours the renderers of the whole character, children included. A renderer without a
    // material is skipped.
    Color c = unlocked ? Color::white() : lockColor;
    for (Renderer* r : character.getComponentsInChildren<Renderer>())
        if (auto m = r->material()) m->setColor("_Color", c);
}

void CharacterScroller::start() {
    // Whatever alpha the scene gives lockColor, locked characters are painted with alpha 0.
    lockColor.a = 0;
    Tolvo::CharacterManager* manager = Tolvo::CharacterManager::Instance();
    if (!manager || manager->characters.empty()) {
        Log::warning("character screen: no characters to show");
        return;
    }
    const int count = static_cast<int>(manager->characters.size());
    // A stored index can lie beyond the list: 7 with five characters becomes 4. The list is not
    // empty here, so the upper bound is at least 0, as clamp requires.
    const int i0 = std::clamp(manager->CurrentCharacterIndex(), 0, count - 1);
    Quat rot = Quat::euler(originalRotation.x, originalRotation.y, originalRotation.z);
    for (int i = 0; i < count; ++i) {
        const auto& prefab = manager->characters[static_cast<size_t>(i)];
        GameObject* copy =
            prefab ? gameObject().scene().instantiate(*prefab, centerPoint, rot) : nullptr;
        // A missing prefab leaves a gap in the row, because positions are counted by i, and makes
        // listCharacter shorter than the manager's list.
        if (!copy) continue;
        Tolvo::Character* ch = copy->getComponent<Tolvo::Character>();
        // Keeps the index in the manager's list, which SelectButton() stores; the place in
        // listCharacter can differ after a gap.
        if (ch) ch->characterSequenceNumber = i;
        listCharacter.emplace_back(copy);
        copy->transform().setLocalScale(originalScale);
        // With i0 = 2 and a space of 3, character 0 stands 6 left of the centre, character 2 on it
        // and character 3 at 3 to the right.
        copy->transform().setPosition(centerPoint + Vec3{characterSpace * (i - i0), 0, 0});
        paint(*copy, ch && ch->IsUnlocked());
        copy->transform().setParent(&transform());
    }
    if (listCharacter.empty()) return;
    // i0 counts the manager's characters, so it is limited to the copies that were really made.
    currentCharacter =
        listCharacter[static_cast<size_t>(std::min(i0, int(listCharacter.size()) - 1))];
    currentCharacter->transform().setLocalScale(originalScale * maxScale);
    currentCharacter->transform().setPosition(currentCharacter->transform().position() +
                                              Vec3{0, 0, moveForwardAmount});
    // Null differs from the centred character, so the first update() sets up the buttons.
    lastCurrentCharacter = nullptr;
    StartRotateCurrentCharacter();
}

// ---------------------------------------------------------------- every frame

void CharacterScroller::update() {
    if (listCharacter.empty()) return;
    Vec3 pointer = Input::mousePosition();
    if (Input::getMouseButtonDown(0)) {
        startPos = pointer;
        // startPos moves along during a swipe, so the place of the press is kept apart for the tap
        // test.
        pressedAt_ = pointer;
        startTime = Time::time();
        hasMoved = false;
    } else if (Input::getMouseButton(0)) {
        endPos = pointer;
        endTime = Time::time();
        float dx = startPos.x - endPos.x;
        // Counts as a swipe only when far enough sideways and not too far up or down. Until then
        // startPos stays, so slow movement adds up over several frames.
        if (std::abs(dx) >= swipeThresholdX && std::abs(startPos.y - endPos.y) <= swipeThresholdY) {
            hasMoved = true;
            if (isCurrentCharacterRotating) StopRotateCurrentCharacter(true);
            // dx is start minus end: a pointer going from 100 to 160 gives -60, hence direction
            // +1, and the row moves right with the pointer.
            float direction = dx >= 0 ? -1.f : 1.f;
            // The floor keeps two events at the same time from dividing by zero.
            float dt = std::max(endTime - startTime, 1e-4f);
            // 60 pixels in 0.02 seconds give 60 / 0.02 / 10 = 300, which scrollSpeedFactor and the
            // frame time then turn into world units.
            float speed = std::abs(dx) / dt / 10;
            Vec3 move{direction * speed * scrollSpeedFactor * Time::deltaTime(), 0, 0};
            for (auto& c : listCharacter)
                if (c) MoveAndScale(c->transform(), move);
            // The next stretch is measured from here, so the speed follows the latest movement and
            // not the average since the press.
            startPos = endPos;
            startTime = endTime;
        }
    }
    if (Input::getMouseButtonUp(0)) {
        if (hasMoved) {
            // The old choice must be saved before the new one is made; SnapAndRotate() compares
            // the two. When the same character is nearest again they become equal.
            lastCurrentCharacter = currentCharacter;
            currentCharacter = FindCharacterNearestToCenter();
            // The distance is signed: a character 2 right of the centre gives -2, so the row moves
            // left.
            if (currentCharacter)
                startRoutine(
                    SnapAndRotate(centerPoint.x - currentCharacter->transform().position().x));
        } else if (Vec2{pointer.x - pressedAt_.x, pointer.y - pressedAt_.y}.length() <= tapSlop) {
            // A tap on a side character brings it to the centre.
            GameObject* tapped = characterAt({pointer.x, pointer.y});
            // A tap on the character already in the centre changes nothing, and so does a drag
            // longer than tapSlop that never became a swipe.
            if (tapped && tapped != currentCharacter.get()) {
                // Must come before currentCharacter changes, because the rotation is reset on
                // whichever character is current.
                if (isCurrentCharacterRotating) StopRotateCurrentCharacter(true);
                lastCurrentCharacter = currentCharacter;
                currentCharacter = tapped;
                startRoutine(SnapAndRotate(centerPoint.x - tapped->transform().position().x));
            }
        }
    }

    if (Tolvo::CoinManager* wallet = Tolvo::CoinManager::Instance())
        if (totalCoins) totalCoins->text = std::to_string(wallet->Coins());
    Tolvo::Character* current = characterOf(currentCharacter);
    if (current) {
        // A free character has no price to show, so both text and picture are hidden.
        if (priceText) priceText->gameObject().setActive(!current->isFree);
        show(priceImg, !current->isFree);
        if (priceText && !current->isFree) priceText->text = std::to_string(current->price);
        if (nameText) nameText->text = current->characterName;
    }
    // The buttons follow the centred character only when it changed.
    if (currentCharacter.get() != lastCurrentCharacter.get()) refreshButtons();
}

// Leaves one of the three buttons showing: select for an unlocked character, otherwise unlock or
// lock depending on the coins. A price of 100 is affordable with 100 coins but not with 99;
// without a coin manager nothing is.
void CharacterScroller::refreshButtons() {
    Tolvo::Character* current = characterOf(currentCharacter);
    if (!current) return;
    if (current->IsUnlocked()) {
        show(unlockButton, false);
        show(lockButton, false);
        show(selectButon, true);
        return;
    }
    show(selectButon, false);
    Tolvo::CoinManager* wallet = Tolvo::CoinManager::Instance();
    bool affordable = wallet && wallet->Coins() >= current->price;
    show(unlockButton, affordable);
    show(lockButton, !affordable);
}

void CharacterScroller::MoveAndScale(Transform& tf, Vec3 move) {
    Vec3 p = tf.position() + move;
    float d = std::abs(p.x - centerPoint.x), h = characterSpace * 0.5f;
    if (d < h) {
        float f = 1 - d / h;
        tf.setLocalScale(originalScale * (minScale + (maxScale - minScale) * f));
        // Set from centerPoint and not added to the old depth, so repeated moves cannot pile up.
        p.z = centerPoint.z + moveForwardAmount * f;
    } else {
        tf.setLocalScale(originalScale * minScale);
        p.z = centerPoint.z;
    }
    tf.setPosition(p);
}

GameObject* CharacterScroller::FindCharacterNearestToCenter() {
    GameObject* best = nullptr;
    float bestD = 0;
    for (auto& c : listCharacter) {
        if (!c) continue;
        float d = std::abs(c->transform().position().x - centerPoint.x);
        // The strict comparison keeps the earlier character when two are equally near.
        if (!best || d < bestD) {
            best = c.get();
            bestD = d;
        }
    }
    return best;
}

// Finds the character whose projected position is nearest to the tap; no collider is needed. Null
// means no camera or no character within reach.
GameObject* CharacterScroller::characterAt(Vec2 screen) {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    // Pixels between neighbours at the carousel's depth: a tap within half of that picks one.
    Vec3 a = cam->worldToScreenPoint(centerPoint);
    Vec3 b = cam->worldToScreenPoint(centerPoint + Vec3{characterSpace, 0, 0});
    float reach = std::abs(b.x - a.x) * 0.5f;
    GameObject* best = nullptr;
    // Starting from reach makes it the limit: with neighbours 200 pixels apart, a tap 100 or more
    // from every character finds none.
    float bestD = reach;
    for (auto& c : listCharacter) {
        if (!c) continue;
        Vec3 s = cam->worldToScreenPoint(c->transform().position());
        // Points behind the camera also project to screen coordinates and must not be picked.
        if (s.z <= 0) continue;
        float d = Vec2{s.x - screen.x, s.y - screen.y}.length();
        if (d < bestD) {
            bestD = d;
            best = c.get();
        }
    }
    return best;
}

// Slides the row by snapDistance in about snapTime seconds, then sees to the spin.
// currentCharacter must already be the new choice.
Routine CharacterScroller::SnapAndRotate(float snapDistance) {
    float a = std::abs(snapDistance);
    playSound(&Tolvo::SoundManager::tick);
    // A zero distance has no sign to compute, so the slide is skipped; the tick and the spin check
    // still happen.
    if (a > 0) {
        // A distance of -3 with a snapTime of 0.3 gives speed 10 and sign -1, so a frame of 0.02
        // seconds moves the row by -0.2.
        float speed = a / snapTime, sign = snapDistance / a, moved = 0;
        while (std::abs(moved) < a) {
            float left = a - std::abs(moved);
            // The last step is cut to what is left, so a long frame cannot carry the character
            // past the centre.
            float step = std::clamp(sign * speed * Time::deltaTime(), -left, left);
            for (auto& c : listCharacter)
                if (c) MoveAndScale(c->transform(), {step, 0, 0});
            moved += step;
            co_await nextFrame();
        }
    }
    // A swipe stops the spin even when the same character ends up in the centre, hence the second
    // condition.
    if (currentCharacter.get() != lastCurrentCharacter.get() || !isCurrentCharacterRotating) {
        if (rotateRoutine) stopRoutine(rotateRoutine);
        StartRotateCurrentCharacter();
    }
}

// ---------------------------------------------------------------- spinning

void CharacterScroller::StartRotateCurrentCharacter() {
    // Stopping the earlier routine first keeps two spins from adding up on one character.
    if (rotateRoutine) stopRoutine(rotateRoutine);
    if (!currentCharacter) return;
    rotateRoutine = startRoutine(CRRotateCharacter(Ref<Transform>(&currentCharacter->transform())));
    isCurrentCharacterRotating = true;
}

// Ends the spin and, if asked, turns currentCharacter back to originalRotation in a routine of its
// own, which goes on after this returns.
void CharacterScroller::StopRotateCurrentCharacter(bool resetRotation) {
    if (rotateRoutine) stopRoutine(rotateRoutine);
    rotateRoutine = RoutineHandle();
    isCurrentCharacterRotating = false;
    if (resetRotation && currentCharacter)
        startRoutine(CRResetCharacterRotation(Ref<Transform>(&currentCharacter->transform())));
}

Routine CharacterScroller::CRRotateCharacter(Ref<Transform> tf) {
    // Tested again after each wait, so the spin ends by itself once the reference is empty.
    while (tf) {
        tf->rotate({0, 1, 0}, rotateSpeed * Time::deltaTime(), Space::Self);
        co_await nextFrame();
    }
}

// Turns back at resetRotateSpeed, timed by the y angle alone: from 270 to 180 at speed 180 takes
// half a second. If y already matches, the duration is 0 and x and z stay as they are.
Routine CharacterScroller::CRResetCharacterRotation(Ref<Transform> tf) {
    if (!tf) co_return;
    Vec3 from = tf->localEulerAngles(), to = originalRotation;
    float duration = std::abs(to.y - from.y) / resetRotateSpeed;
    for (float t = 0; t < duration && tf;) {
        t += Time::deltaTime();
        // Interpolates the plain angle values, so 350 to 0 turns back through 350 degrees and not
        // forward through 10. The cap at 1 makes the last step end exactly on originalRotation.
        Vec3 e = Vec3::lerpUnclamped(from, to, std::min(t / duration, 1.f));
        tf->setLocalEulerAngles(e);
        if (t < duration) co_await nextFrame();
    }
}

// ---------------------------------------------------------------- buttons

void CharacterScroller::UnlockButton() {
    Tolvo::Character* current = characterOf(currentCharacter);
    // When Unlock() refuses, colour and buttons stay as they were.
    if (!current || !current->Unlock()) return;
    // update() refreshes the buttons only while the two character references differ, so colour and
    // buttons are changed here directly.
    paint(*currentCharacter, true);
    show(unlockButton, false);
    show(selectButon, true);
    playSound(&Tolvo::SoundManager::unlock);
}

// Stores the choice by its index in the manager's list, then leaves the screen; it leaves even
// when there was nothing to store.
void CharacterScroller::SelectButton() {
    Tolvo::Character* current = characterOf(currentCharacter);
    Tolvo::CharacterManager* manager = Tolvo::CharacterManager::Instance();
    if (current && manager) manager->setCurrentCharacterIndex(current->characterSequenceNumber);
    Exit();
}

void CharacterScroller::Exit() { SceneManager::loadScene(exitScene); }

void CharacterScroller::ButtonClickSound() { Tolvo::Utilities::ButtonClickSound(); }

}  // namespace nitro
