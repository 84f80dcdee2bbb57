/*
 * Dresses the golf scene in one randomly chosen theme. The work happens once, in start(): it draws
 * an index into backgr and copies that theme's picture and colours to the renderers, materials and
 * particles bound in the scene. A target that is not bound is skipped, so a scene may leave some
 * out.
 */
#include "game/golf/BackgroundGenerator.h"

#include "core/Log.h"
#include "core/Random.h"
#include "render/Material.h"
#include "render/ParticleSystem.h"
#include "render/Sprite.h"
#include "render/SpriteRenderer.h"
#include "render/TrailRenderer.h"
#include "scene/Describe.h"

namespace nitro {

void BackgroundType::describe(Describe<BackgroundType>& d) {
    d.field("name", &BackgroundType::name)
        .field("backgroundImage", &BackgroundType::backgroundImage)
        .field("backgroundColor", &BackgroundType::backgroundColor)
        .field("groundColor", &BackgroundType::groundColor)
        .field("effectFallingColor", &BackgroundType::effectFallingColor)
        .field("skyColor", &BackgroundType::skyColor)
        .field("skyColor2", &BackgroundType::skyColor2)
        .field("ballColor", &BackgroundType::ballColor)
        .field("trailColor", &BackgroundType::trailColor);
}

// The chosen index, rand, is not registered, because start() draws it afresh from the themes.
void BackgroundGenerator::describe(Describe<BackgroundGenerator>& d) {
    d.field("emptyBackground0", &BackgroundGenerator::emptyBackground0)
        .field("emptyBackground1", &BackgroundGenerator::emptyBackground1)
        .field("emptyBackground2", &BackgroundGenerator::emptyBackground2)
        .field("bottomBackGround0", &BackgroundGenerator::bottomBackGround0)
        .field("bottomBackGround1", &BackgroundGenerator::bottomBackGround1)
        .field("bottomBackGround2", &BackgroundGenerator::bottomBackGround2)
        .field("ground", &BackgroundGenerator::ground)
        .field("skybox", &BackgroundGenerator::skybox)
        .field("player", &BackgroundGenerator::player)
        .field("trailRender", &BackgroundGenerator::trailRender)
        .field("fallingEffect", &BackgroundGenerator::fallingEffect)
        .field("backgr", &BackgroundGenerator::backgr);
}

void BackgroundGenerator::start() {
    // With no themes there is no valid index to draw, so the scene keeps the look it was given.
    if (backgr.empty()) {
        Log::warning("golf: the background generator has no themes");
        return;
    }
    // The result indexes backgr unchecked on the next line, so it must stay below the size: with
    // three themes, 0, 1 or 2.
    rand = Random::range(0, static_cast<int>(backgr.size()));
    const BackgroundType& theme = backgr[static_cast<size_t>(rand)];
    Log::info("golf: theme " + theme.name);
    // The list holds the addresses of the members, so the loop works on the references themselves;
    // an unset one is passed over.
    for (auto* r : {&emptyBackground0, &emptyBackground1, &emptyBackground2})
        if (*r) (*r)->setSprite(theme.backgroundImage);
    for (auto* r : {&bottomBackGround0, &bottomBackGround1, &bottomBackGround2})
        if (*r) (*r)->setColor(theme.backgroundColor);
    // Ground and sky are shared materials: the colour is written into the material object, so
    // whatever else holds the same one changes with it.
    if (ground) ground->setColor("_Color", theme.groundColor);
    if (skybox) {
        skybox->setColor("_Color", theme.skyColor);
        skybox->setColor("_Color2", theme.skyColor2);
    }
    if (fallingEffect) fallingEffect->startColor = theme.effectFallingColor;
    if (player) player->setColor(theme.ballColor);
    // Start and end get the same colour, so the trail shows no colour change along its length.
    if (trailRender) {
        trailRender->setStartColor(theme.trailColor);
        trailRender->setEndColor(theme.trailColor);
    }
}

}  // namespace nitro
