/*
 * Keeps at most one entry of a list active, with arrow key presses moving the index around the
 * ends of the list.
 */
#include "game/world/GUIManager.h"

#include "input/Input.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"

namespace nitro {

void GUIManager::describe(Describe<GUIManager>& d) {
    d.field("bikes", &GUIManager::bikes)
        .field("curBikeNo", &GUIManager::curBikeNo)
        .method("SetBike", &GUIManager::SetBike);
}

void GUIManager::SetBike(int n) {
    // Everything goes off first, so an index out of range or an empty slot leaves nothing shown.
    for (auto& b : bikes)
        if (b) b->setActive(false);
    if (n >= 0 && n < static_cast<int>(bikes.size()) && bikes[n]) bikes[n]->setActive(true);
}

void GUIManager::start() { SetBike(curBikeNo); }

void GUIManager::update() {
    const int n = static_cast<int>(bikes.size());
    if (n == 0) return;
    if (Input::getKeyDown(Key::RightArrow)) {
        // With 3 entries, index 2 steps on to 0.
        curBikeNo = curBikeNo + 1 >= n ? 0 : curBikeNo + 1;
        SetBike(curBikeNo);
    }
    if (Input::getKeyDown(Key::LeftArrow)) {
        curBikeNo = curBikeNo - 1 < 0 ? n - 1 : curBikeNo - 1;
        SetBike(curBikeNo);
    }
}

}  // namespace nitro
