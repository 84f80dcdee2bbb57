/*
 * Turns a sound path or an inline description into a clip. A WAV file is read at once, while a
 * description becomes a clip with a function that renders it on first use. Renders of description
 * files go into a process-wide map, so a later clip of the same unchanged file takes its samples
 * from there. If the current audio system plays in real time, it is handed each described clip to
 * prepare.
 */
#include "audio/AudioClipLoader.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>

#include "audio/AudioSystem.h"
#include "audio/SoundSynth.h"
#include "audio/WavFile.h"
#include "core/Text.h"
#include "scene/Asset.h"
#include "scene/DataNode.h"

namespace nitro {

namespace fs = std::filesystem;

namespace {

// Guards gCache, because a clip's make function runs on whichever thread first asks for samples.
std::mutex gCacheMutex;
std::map<std::string, AudioClip::Samples> gCache;

// The audio system that plays on a sound card, which needs clips rendered before they play.
AudioSystem* cardSystem() {
    AudioSystem* s = AudioSystem::current();
    return s && s->realtime() ? s : nullptr;
}

std::shared_ptr<AudioClip> synthClip(std::shared_ptr<const SoundSynth> synth, std::string name,
                                     std::string cacheKey) {
    // Rate and length are read here because the lambda below takes synth away.
    const int rate = synth->sampleRate();
    const auto frames = synth->frames();
    auto make = [synth = std::move(synth), cacheKey = std::move(cacheKey)]() -> AudioClip::Samples {
        if (!cacheKey.empty()) {
            std::lock_guard lock(gCacheMutex);
            auto it = gCache.find(cacheKey);
            if (it != gCache.end()) return it->second;
        }
        // Rendered without the lock, so a long render does not hold up other clips. Two threads
        // with the same key may both render; the later result replaces the map's entry, and each
        // clip keeps the samples it got.
        auto samples = std::make_shared<const std::vector<float>>(synth->render());
        if (!cacheKey.empty()) {
            std::lock_guard lock(gCacheMutex);
            gCache[cacheKey] = samples;
        }
        return samples;
    };
    // One channel, so the render must give exactly `frames` values or the clip's length assertion
    // fails.
    auto clip = std::make_shared<AudioClip>(std::move(name), rate, 1, frames, std::move(make));
    if (AudioSystem* card = cardSystem()) card->prepare(clip);
    return clip;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClipLoader::fromDescription(const DataNode& description,
                                                            std::string name) {
    auto synth = std::make_shared<const SoundSynth>(SoundSynth::fromData(description));
    // The empty key keeps an inline description out of the cache.
    return synthClip(std::move(synth), std::move(name), "");
}

std::shared_ptr<AudioClip> AudioClipLoader::load(AssetCache& assets, const std::string& path,
                                                 const DataNode& where) {
    std::string rel = path;
    std::string ext = fs::path(path).extension().string();
    // Any other extension counts as part of the name: "sounds/hit.v2" is looked up as
    // "sounds/hit.v2.wav", then "sounds/hit.v2.json".
    if (ext != ".wav" && ext != ".json") {
        if (fs::exists(assets.fullPath(path + ".wav")))
            rel = path + ".wav";
        else if (fs::exists(assets.fullPath(path + ".json")))
            rel = path + ".json";
        else
            throw DataError(
                where.file(), where.path(),
                str("no sound \"", path, "\" (looked for ", path, ".wav and ", path, ".json)"));
    }
    std::string full = assets.fullPath(rel);
    std::string name = fs::path(rel).stem().string();
    if (!fs::exists(full))
        throw DataError(where.file(), where.path(), "no sound file \"" + rel + "\"");
    if (fs::path(rel).extension() == ".wav") {
        // A read failure is thrown again as a DataError, so the message names the scene data that
        // asked for the sound.
        try {
            WavData d = WavFile::read(full);
            auto clip =
                std::make_shared<AudioClip>(name, d.sampleRate, d.channels, std::move(d.samples));
            clip->setAssetPath(rel);
            return clip;
        } catch (const std::runtime_error& e) {
            throw DataError(where.file(), where.path(), str("sound \"", rel, "\": ", e.what()));
        }
    }
    auto doc = loadDataFile(full, rel);
    auto synth = std::make_shared<const SoundSynth>(SoundSynth::fromData(doc->root));
    // With an error code these file queries do not throw. Time stamp and size are part of the key,
    // so an edited file is rendered afresh; the entry for its old contents stays until
    // clearCache().
    std::error_code ec;
    auto stamp = fs::last_write_time(full, ec).time_since_epoch().count();
    auto clip =
        synthClip(std::move(synth), name,
                  str(full, "|", static_cast<long long>(stamp), "|", fs::file_size(full, ec)));
    clip->setAssetPath(rel);
    return clip;
}

void AudioClipLoader::registerLoader() {
    AssetCache::registerLoader<AudioClip>([](AssetCache& cache, const std::string& path,
                                             const DataNode* inlineNode,
                                             const DataNode& where) -> std::shared_ptr<Asset> {
        if (inlineNode) return fromDescription(*inlineNode, "synth");
        return load(cache, path, where);
    });
}

void AudioClipLoader::clearCache() {
    std::lock_guard lock(gCacheMutex);
    // Clips that already have their samples share ownership of them and are not affected.
    gCache.clear();
}

}  // namespace nitro
