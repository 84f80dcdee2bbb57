#pragma once
// The look of a scene: ambient light, fog and sky. One per scene, on any object; without one
// the defaults below apply.
//
// Data fields: "ambientLight" (colour added to every lit surface), "fog" (false), "fogColor",
// "fogMode" (Linear, Exponential, ExponentialSquared), "fogDensity" (0.01), "fogStartDistance"
// (0), "fogEndDistance" (300), "skybox" (a material with the "Skybox/Gradient" shader: "_Color"
// at the top, "_Color2" at the horizon), "skyTopColor" and "skyHorizonColor" (the gradient
// drawn when there is no skybox material). Cameras that clear with Skybox draw the sky.

#include <memory>

#include "core/Math.h"
#include "render/Material.h"
#include "scene/Component.h"
#include "scene/Describe.h"

namespace nitro {

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings : public Component {
  public:
    static void describe(Describe<RenderSettings>& d);
    ~RenderSettings() override;

    static constexpr Color kDefaultAmbient{0.21f, 0.23f, 0.26f, 1};
    static constexpr Color kDefaultSkyTop{0.32f, 0.52f, 0.85f, 1};
    static constexpr Color kDefaultSkyHorizon{0.75f, 0.85f, 0.95f, 1};

    Color ambientLight = kDefaultAmbient;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    std::shared_ptr<Material> skybox;
    Color skyTopColor = kDefaultSkyTop;
    Color skyHorizonColor = kDefaultSkyHorizon;

    void onEnable() override;
    void onDisable() override;

    // The settings of the running engine's scene (the last enabled), or null: the defaults
    // above apply, without fog.
    static RenderSettings* active();

  private:
    bool registered_ = false;
};

}  // namespace nitro
