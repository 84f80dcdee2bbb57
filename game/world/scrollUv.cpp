/*
 * Builds up a texture offset from frame time and writes it to one material, either assigned
 * beforehand or taken from the renderer at start.
 */
#include "game/world/scrollUv.h"

#include "render/Material.h"
#include "render/Renderer.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"
#include "scene/Time.h"

namespace nitro {

void scrollUv::describe(Describe<scrollUv>& d) {
    d.field("uvAnimationRate", &scrollUv::uvAnimationRate)
        .field("textureName", &scrollUv::textureName)
        .field("mat", &scrollUv::mat);
}

void scrollUv::start() {
    if (!mat)
        if (Renderer* r = gameObject().getComponent<Renderer>()) mat = r->material();
}

void scrollUv::lateUpdate() {
    // A rate of 1 adds 0.5 to the offset in half a second, whatever the frame rate.
    uvOffset += uvAnimationRate * Time::deltaTime();
    if (mat) mat->setTextureOffset(textureName, uvOffset);
}

}  // namespace nitro
