#include "game/golf/PlayButton.h"

#include "game/golf/GameManager.h"
#include "game/golf/InterfacePress.h"
#include "input/Input.h"
#include "render/TextMesh.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"

namespace nitro {

void PlayButton::describe(Describe<PlayButton>& d) {
    d.field("button", &PlayButton::button)
        .field("label", &PlayButton::label)
        .field("showAfterGameOver", &PlayButton::showAfterGameOver)
        .method("Press", &PlayButton::Press)
        .method("Show", &PlayButton::Show);
}

void PlayButton::onEnable() {
    GameManager::GameStateChanged.subscribe(this, &PlayButton::onGameStateChanged);
}

void PlayButton::onDisable() {
    GameManager::GameStateChanged.unsubscribe(this, &PlayButton::onGameStateChanged);
}

void PlayButton::start() {
    GameManager* gm = GameManager::Instance();
    if (button) button->setActive(!gm || gm->getGameState() != GameState::Playing);
}

void PlayButton::update() {
    if (!button || !button->activeInHierarchy()) {
        pressed_ = false;
        return;
    }
    Vec3 p = Input::mousePosition();
    auto onButton = [&] {
        GameObject* hit = InterfacePress::at({p.x, p.y});
        return hit && hit->transform().isChildOf(button->transform());
    };
    if (Input::getMouseButtonDown(0)) pressed_ = onButton();
    if (Input::getMouseButtonUp(0)) {
        bool click = pressed_ && onButton();
        pressed_ = false;
        if (click) Press();
    }
}

void PlayButton::Press() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (button) button->setActive(false);
    if (gm->getGameState() == GameState::GameOver)
        gm->RestartGame(0.2f);
    else
        gm->StartGame();
}

void PlayButton::Show() {
    if (button) button->setActive(true);
    if (label) label->setText("PLAY AGAIN");
}

void PlayButton::onGameStateChanged(GameState now, GameState) {
    if (now == GameState::GameOver)
        invoke("Show", showAfterGameOver);
    else if (button)
        button->setActive(now == GameState::Prepare);
}

}  // namespace nitro
