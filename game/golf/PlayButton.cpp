/*
 * Switches the start button and the play-only objects with the game's state. start sets both from
 * the state it finds, and from then on onGameStateChanged keeps them in step, while Press only
 * hides the button and asks the GameManager to start or restart.
 */
#include "game/golf/PlayButton.h"

#include "game/golf/GameManager.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"
#include "ui/UiText.h"

namespace nitro {

void PlayButton::describe(Describe<PlayButton>& d) {
    d.field("button", &PlayButton::button)
        .field("label", &PlayButton::label)
        .field("showAfterGameOver", &PlayButton::showAfterGameOver)
        .field("playingOnly", &PlayButton::playingOnly)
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
    bool playing = gm && gm->getGameState() == GameState::Playing;
    if (button) button->setActive(!playing);
    showPlay(playing);
}

void PlayButton::showPlay(bool playing) {
    for (Ref<GameObject>& g : playingOnly)
        if (g) g->setActive(playing);
}

void PlayButton::Press() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Hidden at once, so a second click cannot land during the 0.2 s before a restart.
    if (button) button->setActive(false);
    if (gm->getGameState() == GameState::GameOver)
        gm->RestartGame(0.2f);
    else
        gm->StartGame();
}

void PlayButton::Show() {
    if (button) button->setActive(true);
    if (label) label->text = "PLAY AGAIN";
}

void PlayButton::onGameStateChanged(GameState now, GameState) {
    showPlay(now == GameState::Playing);
    // A game over leaves the button as it is until the delayed Show; invoke finds that method by
    // the name registered in describe. Other states act at once, and only Prepare shows the
    // button.
    if (now == GameState::GameOver)
        invoke("Show", showAfterGameOver);
    else if (button)
        button->setActive(now == GameState::Prepare);
}

}  // namespace nitro
