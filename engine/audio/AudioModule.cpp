/*
 * Registers the audio component and clip loader, and adds the audio system to an engine.
 */
#include "audio/AudioModule.h"

#include "audio/AudioClipLoader.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "scene/Describe.h"
#include "scene/Engine.h"

namespace nitro {

void registerAudioTypes() {
    TypeRegistry::instance().add<AudioSource>("AudioSource");
    AudioClipLoader::registerLoader();
}

void installAudioSystem(Engine& engine, AudioOptions options) {
    // A repeated call keeps the existing system, even if the options differ.
    if (engine.findSystem<AudioSystem>()) return;
    engine.addSystem(
        std::make_unique<AudioSystem>(options.useDevice && !engine.options().headless));
}

}  // namespace nitro
