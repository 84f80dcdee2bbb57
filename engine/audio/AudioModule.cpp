#include "audio/AudioModule.h"

#include "scene/Engine.h"

namespace nitro {

void registerAudioTypes() {}

void installAudioSystem(Engine& engine) { (void)engine; }

}  // namespace nitro
