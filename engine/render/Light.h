#pragma once
// A directional light: parallel light travelling along the object's forward (+z) axis. The
// renderer lights with the brightest enabled light of the scene, plus the scene's ambient light
// (RenderSettings).
//
// Data fields: "color" (white), "intensity" (1).

#include <vector>

#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Describe.h"

namespace nitro {

class Light : public Component {
  public:
    static void describe(Describe<Light>& d);
    ~Light() override;

    Color color = Color::white();
    float intensity = 1;

    void onEnable() override;
    void onDisable() override;

    // The brightest enabled light of the running engine, or null.
    static Light* brightest();

  private:
    bool registered_ = false;
};

}  // namespace nitro
