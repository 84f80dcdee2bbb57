#pragma once
// Switches between offer panels: OpenInApp hides both panels, then shows the one it is given.
// For scene buttons (a button passes the panel to open).

#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

template <class T>
class Describe;

class InAppOpen : public Behaviour {
  public:
    // Data fields "_FreeCoinsPanel" and "_FreeCoinsPanel2": C++ reserves names that start with an
    // underscore and a capital, so the members drop the underscore.
    Ref<GameObject> FreeCoinsPanel, FreeCoinsPanel2;

    static void describe(Describe<InAppOpen>& d);

    void OpenInApp(GameObject* panel);
};

}  // namespace nitro
