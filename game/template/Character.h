#pragma once
// A golf character, on each character template: its place in the carousel, its name (upper
// case from creation on; the settings key of its unlocked flag, 1 once bought), its price in
// coins and whether it is free.

#include <string>

#include "scene/Component.h"

namespace nitro {
template <class T>
class Describe;
}

namespace Tolvo {

class Character : public nitro::Behaviour {
  public:
    int characterSequenceNumber = 0;
    std::string characterName;
    int price = 0;
    bool isFree = false;

    static void describe(nitro::Describe<Character>& d);

    bool IsUnlocked() const;
    // True when the character is (now) unlocked: free, bought before, or bought now with the
    // wallet's coins (which then holds `price` fewer). False, changing nothing, when the
    // wallet holds too few.
    bool Unlock();

    void awake() override;
};

}  // namespace Tolvo
