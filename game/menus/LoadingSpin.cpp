/*
 * Spins its object every frame while a routine, started on each enable, waits and then loads the
 * scene named by levelSelection::levelName.
 */
#include "game/menus/LoadingSpin.h"

#include "game/menus/levelSelection.h"
#include "scene/Describe.h"
#include "scene/Engine.h"

namespace nitro {

void LoadingSpin::describe(Describe<LoadingSpin>& d) {
    d.field("rotationDirection", &LoadingSpin::rotationDirection);
}

void LoadingSpin::onEnable() { startRoutine(loadLevel()); }

Routine LoadingSpin::loadLevel() {
    co_await waitSeconds(1);
    SceneManager::loadSceneAsync(levelSelection::levelName);
}

void LoadingSpin::update() {
    // Frame time makes the speed independent of frame rate: at -180, half a second turns it 90
    // degrees.
    transform().rotate(rotationDirection * Time::deltaTime(), Space::Self);
}

}  // namespace nitro
