/*
 * Registers the blur's two settings as data fields under their own names.
 */
#include "render/BlurEffect.h"

#include "scene/Describe.h"

namespace nitro {

void BlurEffect::describe(Describe<BlurEffect>& d) {
    d.field("iterations", &BlurEffect::iterations).field("blurSpread", &BlurEffect::blurSpread);
}

}  // namespace nitro
