#pragma once
// The splash screen: the logo fades in; after two seconds, or at the first touch, the main
// menu loads.

#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

template <class T>
class Describe;

class SpalshScreen : public Behaviour {
  public:
    Ref<GameObject> logo;

    static void describe(Describe<SpalshScreen>& d);
    void start() override;
    void update() override;
    void loadMenuLevel();
};

}  // namespace nitro
