#pragma once
// The golf characters' keeper, one per process (the first survives scene loads, a later copy
// removes itself): the list of character templates (each carries a Character) and the index of
// the chosen one, kept in the settings store under "TOLVO_CURRENT_CHARACTER" (0 when absent).

#include <memory>
#include <string>
#include <vector>

#include "game/services/TemplateKeys.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {
class Prefab;
template <class T>
class Describe;
}  // namespace nitro

namespace Tolvo {

class CharacterManager : public nitro::Behaviour {
  public:
    static CharacterManager* Instance() { return instance_.get(); }
    static inline std::string CURRENT_CHARACTER_KEY = nitro::keys::kTolvoCurrentCharacter;
    static void resetStatics();

    std::vector<std::shared_ptr<nitro::Prefab>> characters;

    static void describe(nitro::Describe<CharacterManager>& d);

    // The stored index (not checked against the list: callers clamp it).
    int CurrentCharacterIndex() const;
    // Stores the index and flushes the store.
    void setCurrentCharacterIndex(int index);
    // The stored index clamped to the list, -1 when the list is empty.
    int currentCharacterClamped() const;

    void awake() override;

  private:
    static inline nitro::Ref<CharacterManager> instance_;
};

}  // namespace Tolvo
