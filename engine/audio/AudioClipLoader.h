#pragma once
// Loading of AudioClip assets: WAV files, and descriptions (SoundSynth) synthesised at load
// time. Synthesised samples are made on first use, or at once when the engine plays on a
// sound card, and kept for the whole process per file, so engines that load the same scene
// again (tests, scene reloads) do not make them twice.

#include <memory>
#include <string>

#include "audio/AudioClip.h"

namespace nitro {

class DataNode;
class AssetCache;

class AudioClipLoader {
  public:
    // Registers the loader with the asset cache (once per process is enough).
    static void registerLoader();

    // `path` inside the asset folder: "sounds/coin.wav", "sounds/coin.json", or "sounds/coin"
    // for whichever of the two exists (the WAV first). Throws DataError naming `where`.
    static std::shared_ptr<AudioClip> load(AssetCache& assets, const std::string& path,
                                           const DataNode& where);
    // A clip from a description in place. Throws DataError.
    static std::shared_ptr<AudioClip> fromDescription(const DataNode& description,
                                                      std::string name);
    // Drops the process-wide store of synthesised samples.
    static void clearCache();
};

}  // namespace nitro
