#pragma once
// The voices that are sounding and their mix. The main thread starts, changes and stops
// voices; a sound device pulls mixed samples from its own thread with render(), or, without
// a device, advance() moves every voice through its clip in game time, so whether a voice is
// still playing follows the clip's length the same way in both cases.
//
// All public functions are safe to call from any thread; clips are kept alive by the voices
// that play them and released on the main thread (in collect()).
//
// Nothing steps: every start, stop, pause, resume and volume change ramps the voice's gain
// over kRampSeconds, a pitch change glides over about as long, a jump to another position
// crossfades, and a clip that ends on a sound fades out over its last kRampSeconds. A voice
// that is stopped is gone for the caller at once; it only finishes its fade in the mix. The
// limiter looks kLookaheadSeconds ahead, so it turns the gain down smoothly before a peak
// instead of at it (the mix is that much later).

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/AudioClip.h"

namespace nitro {

using VoiceId = uint64_t;  // 0 is no voice

struct VoiceParams {
    float volume = 1;  // linear gain, 0..1 (more is allowed and limited in the mix)
    float pitch = 1;   // playback speed; 2 is an octave up and half as long
    bool loop = false;
    bool paused = false;
    double offset = 0;  // seconds into the clip to start from
};

class Mixer {
  public:
    static constexpr double kRampSeconds = 0.004;
    static constexpr double kLookaheadSeconds = 0.002;

    // `outputRate` is the device's sample rate; the mix is stereo, interleaved.
    explicit Mixer(int outputRate = 48000);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // With renders false (no device), clips are not asked for their samples.
    void setRendersAudio(bool renders) { renders_ = renders; }
    int outputRate() const { return rate_; }
    // Set by the device before it starts pulling samples.
    void setOutputRate(int rate);

    VoiceId play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params);
    void stop(VoiceId id);
    void setPaused(VoiceId id, bool paused);
    void setVolume(VoiceId id, float volume);
    void setPitch(VoiceId id, float pitch);
    void setLoop(VoiceId id, bool loop);
    void setPosition(VoiceId id, double seconds);

    // Started, not paused, and not yet at the end of its clip (a looping voice never ends).
    bool isPlaying(VoiceId id) const;
    bool isPaused(VoiceId id) const;
    // Seconds into the clip; 0 for a voice that has ended.
    double position(VoiceId id) const;
    size_t voiceCount() const;

    float masterVolume() const;
    void setMasterVolume(float volume);

    // Moves every voice on by `seconds` as if they had been heard (no device).
    void advance(double seconds);
    // Mixes `frames` stereo frames into `out` (overwriting it) and moves the voices on. The
    // sum passes a limiter, so the output stays within -1..1.
    void render(float* out, size_t frames);
    // Forgets voices that have ended (main thread).
    void collect();
    // Frames by which the mix lags the voices (the limiter's look-ahead).
    size_t latencyFrames() const;

  private:
    struct Voice {
        VoiceId id;  // 0 once stopped: only its fade-out is left to play
        std::shared_ptr<const AudioClip> clip;
        AudioClip::Samples samples;
        double position;  // in clip frames
        float volume, pitch;
        bool loop, paused, ended;
        // What the mix plays now, ramping towards the above.
        float gain = 0;      // towards volume (0 while paused or stopped)
        float gainStep = 0;  // per output frame, towards rampTarget
        float rampTarget = 0;
        float rate = 1;  // playback speed, gliding towards pitch
    };
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    void move(Voice& v, double clipFrames);
    // Lets a voice that stops (or jumps) fade out on its own; false without a mix to fade in.
    bool fadeOut(Voice& v);
    void renderVoice(Voice& v, float* out, size_t frames);
    void limit(float* out, size_t frames);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<Voice> ended_;  // collect()'s, kept so that releasing voices allocates nothing
    VoiceId nextId_ = 0;
    int rate_;
    bool renders_ = true;
    float master_ = 1;

    // The look-ahead limiter: the mix is delayed by `lookahead_` frames while the gain is the
    // mean over that span of the least gain any sample in the span and the one after needs.
    static constexpr size_t kMaxLookahead = 512;
    size_t lookahead_ = 0;  // set for the output rate on first use
    size_t at_ = 0;
    float delayed_[kMaxLookahead * 2] = {};
    float need_[kMaxLookahead + 1] = {};
    float smoothed_[kMaxLookahead] = {};
    size_t needAt_ = 0;
    int limited_ = 0;  // entries of need_ below 1
    float held_ = 1;   // the released gain of the last frame
    double boxSum_ = 0;
};

}  // namespace nitro
