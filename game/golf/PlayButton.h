#pragma once
// The golf scene's start control: the screen interface button "playBtn", shown on the start
// screen and, a second after a game over, again to play another game. Its click (its UiButton
// names Press) starts the game, or after a game over restarts it: the scene reloads 0.2 s
// later. What belongs to play only (the hole camera and its frame) shows only while playing.

#include <vector>

#include "game/services/GameState.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class UiText;
template <class T>
class Describe;

class PlayButton : public Behaviour {
  public:
    Ref<GameObject> button;  // the button element, shown and hidden
    Ref<UiText> label;
    std::vector<Ref<GameObject>> playingOnly;
    float showAfterGameOver = 1;  // seconds

    static void describe(Describe<PlayButton>& d);

    void onEnable() override;
    void onDisable() override;
    void start() override;

    // What a click does in the current state.
    void Press();
    void Show();

  private:
    void onGameStateChanged(GameState now, GameState was);
    void showPlay(bool playing);
};

}  // namespace nitro
