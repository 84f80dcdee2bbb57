#pragma once
// Scrolls the texture of one material slot of the renderer on the same object.

#include <string>

#include "core/Math.h"
#include "scene/Component.h"

namespace nitro {

template <class T>
class Describe;

class uvscro : public Behaviour {
  public:
    int materialIndex = 0;
    Vec2 uvAnimationRate{1, 0};
    std::string textureName = "_MainTex";
    Vec2 uvOffset{0, 0};

    static void describe(Describe<uvscro>& d);
    void lateUpdate() override;

  private:
    bool owned_ = false;
};

}  // namespace nitro
