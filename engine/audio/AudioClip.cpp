/*
 * Gives a clip its samples either at construction or through a function that runs on the first
 * request, on whichever thread asks. Both kinds are read through one once-flag.
 */
#include "audio/AudioClip.h"

#include "core/Assert.h"

namespace nitro {

// frames_ is declared before samples_, so the size is read before the vector is moved away: 6
// values in 2 channels give 3 frames.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(channels > 0 ? samples.size() / channels : 0),
      samples_(std::make_shared<const std::vector<float>>(std::move(samples))),
      ready_(true) {
    NITRO_ASSERT(sampleRate > 0 && (channels == 1 || channels == 2), "bad clip format");
    // Uses up the flag, so sharedSamples() never calls this clip's empty make_.
    std::call_once(once_, [] {});
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, size_t frames,
                     std::function<Samples()> make)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(frames),
      make_(std::move(make)) {
    NITRO_ASSERT(sampleRate > 0 && (channels == 1 || channels == 2), "bad clip format");
}

AudioClip::Samples AudioClip::sharedSamples() const {
    std::call_once(once_, [this] {
        samples_ = make_();
        make_ = nullptr;
        NITRO_ASSERT(samples_ && samples_->size() == frames_ * channels_,
                     "synthesised clip has the wrong length");
        // Set last, so a thread that sees true finds samples_ already filled.
        ready_ = true;
    });
    return samples_;
}

const std::vector<float>& AudioClip::samples() const { return *sharedSamples(); }

}  // namespace nitro
