/*
 * Reads and writes the chosen character's index through the settings store on each call, so no
 * copy is held here that could fall out of step.
 */
#include "game/template/CharacterManager.h"

#include <algorithm>

#include "game/services/SingleInstance.h"
#include "scene/Describe.h"
#include "scene/Prefab.h"
#include "settings/Settings.h"

namespace Tolvo {

using namespace nitro;

void CharacterManager::describe(Describe<CharacterManager>& d) {
    d.field("characters", &CharacterManager::characters);
}

void CharacterManager::resetStatics() {
    instance_ = nullptr;
    CURRENT_CHARACTER_KEY = keys::kTolvoCurrentCharacter;
}

void CharacterManager::awake() { keepFirstInstance(instance_, *this); }

int CharacterManager::CurrentCharacterIndex() const {
    return Settings::getInt(CURRENT_CHARACTER_KEY, 0);
}

void CharacterManager::setCurrentCharacterIndex(int index) {
    Settings::setInt(CURRENT_CHARACTER_KEY, index);
    Settings::flush();
}

int CharacterManager::currentCharacterClamped() const {
    // The empty case must come first, since std::clamp needs a low bound no greater than the high
    // one. With 3 characters a stored 5 gives 2, and -1 gives 0.
    if (characters.empty()) return -1;
    return std::clamp(CurrentCharacterIndex(), 0, static_cast<int>(characters.size()) - 1);
}

}  // namespace Tolvo
