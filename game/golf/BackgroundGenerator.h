#pragma once
// Picks one colour theme per game and paints the background pictures and bands, the ground,
// the sky, the falling particles, the ball and its trail with it.

#include <memory>
#include <vector>

#include "game/golf/BackgroundType.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class Material;
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;

class BackgroundGenerator : public Behaviour {
  public:
    Ref<SpriteRenderer> emptyBackground0, emptyBackground1, emptyBackground2;
    Ref<SpriteRenderer> bottomBackGround0, bottomBackGround1, bottomBackGround2;
    std::shared_ptr<Material> ground;
    std::shared_ptr<Material> skybox;
    Ref<SpriteRenderer> player;
    Ref<TrailRenderer> trailRender;
    Ref<ParticleSystem> fallingEffect;
    std::vector<BackgroundType> backgr;
    int rand = 0;  // the chosen theme

    static void describe(Describe<BackgroundGenerator>& d);

    void start() override;
};

}  // namespace nitro
