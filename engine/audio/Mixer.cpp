#include "audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace nitro {

namespace {
// The limiter holds the summed output at or under this level; it recovers over ~100 ms.
constexpr float kLimit = 0.89f;  // about -1 dBFS
constexpr float kReleaseSeconds = 0.1f;
}  // namespace

Mixer::Mixer(int outputRate) : rate_(outputRate) {
    // Room for a busy moment's voices, so starting one allocates nothing.
    voices_.reserve(64);
    ended_.reserve(64);
}
Mixer::~Mixer() = default;

Mixer::Voice* Mixer::find(VoiceId id) {
    if (id == 0) return nullptr;  // stopped voices fading out are nobody's
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::find(VoiceId id) const {
    if (id == 0) return nullptr;
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

namespace {

float rampFrames(int rate) {
    return std::max(1.0f, static_cast<float>(Mixer::kRampSeconds * rate));
}

// Points the voice's gain ramp at what it should sound at now.
template <class V>
void retarget(V& v, int rate) {
    const float target = v.id == 0 || v.paused ? 0.0f : v.volume;
    if (target == v.rampTarget) return;
    v.rampTarget = target;
    v.gainStep = (target - v.gain) / rampFrames(rate);
}

}  // namespace

VoiceId Mixer::play(std::shared_ptr<const AudioClip> clip, const VoiceParams& p) {
    if (!clip || clip->frames() == 0) return 0;
    // Samples are made here, on the caller's thread, never on the device's; a clip that
    // another thread is making starts when they are there (render picks them up).
    AudioClip::Samples samples;
    if (renders_ && (clip->samplesReady() || !clip->isMadeElsewhere()))
        samples = clip->sharedSamples();
    std::lock_guard lock(mutex_);
    Voice v;
    v.id = ++nextId_;
    v.position =
        std::clamp(p.offset * clip->sampleRate(), 0.0, static_cast<double>(clip->frames()));
    v.clip = std::move(clip);
    v.samples = std::move(samples);
    v.volume = std::max(0.0f, p.volume);
    v.pitch = std::max(0.0f, p.pitch);
    v.rate = v.pitch;
    v.loop = p.loop;
    v.paused = p.paused;
    v.ended = false;
    retarget(v, rate_);  // fades in from silence
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

bool Mixer::fadeOut(Voice& v) {
    if (!renders_ || !v.samples || (v.gain <= 0 && v.rampTarget <= 0)) return false;
    v.id = 0;
    retarget(v, rate_);
    return true;
}

void Mixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id); v && !fadeOut(*v)) v->ended = true;
}

void Mixer::setPaused(VoiceId id, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) {
        v->paused = paused;
        retarget(*v, rate_);
    }
}

void Mixer::setVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) {
        v->volume = std::max(0.0f, volume);
        retarget(*v, rate_);
    }
}

void Mixer::setPitch(VoiceId id, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->pitch = std::max(0.0f, pitch);
}

void Mixer::setLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->loop = loop;
}

void Mixer::setPosition(VoiceId id, double seconds) {
    std::lock_guard lock(mutex_);
    Voice* v = find(id);
    if (!v || v->ended) return;
    const double to =
        std::clamp(seconds * v->clip->sampleRate(), 0.0, static_cast<double>(v->clip->frames()));
    // A jump while sounding crossfades: the old place fades out as the new one fades in.
    Voice tail = *v;
    const bool fades = fadeOut(tail);
    v->position = to;
    if (fades) {
        v->gain = 0;
        v->rampTarget = -1;
        retarget(*v, rate_);
        voices_.push_back(std::move(tail));
    }
}

bool Mixer::isPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    return v && !v->ended && !v->paused;
}

bool Mixer::isPaused(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    return v && !v->ended && v->paused;
}

double Mixer::position(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    return v && !v->ended ? v->position / v->clip->sampleRate() : 0.0;
}

size_t Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (auto& v : voices_)
        if (!v.ended && v.id != 0) ++n;
    return n;
}

float Mixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

void Mixer::setMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = std::max(0.0f, volume);
}

void Mixer::setOutputRate(int rate) {
    std::lock_guard lock(mutex_);
    rate_ = rate;
    lookahead_ = 0;  // made again for the new rate
}

size_t Mixer::latencyFrames() const {
    std::lock_guard lock(mutex_);
    return std::clamp<size_t>(static_cast<size_t>(std::lround(kLookaheadSeconds * rate_)), 1,
                              kMaxLookahead);
}

void Mixer::move(Voice& v, double clipFrames) {
    const double len = static_cast<double>(v.clip->frames());
    v.position += clipFrames;
    if (v.position < len) return;
    if (v.loop && len > 0)
        v.position = std::fmod(v.position, len);
    else
        v.ended = true;
}

void Mixer::advance(double seconds) {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) {
        if (v.id == 0) v.ended = true;  // no mix to fade out in
        if (!v.ended && !v.paused) move(v, seconds * v.clip->sampleRate() * v.pitch);
    }
}

void Mixer::renderVoice(Voice& v, float* out, size_t frames) {
    const float* data = v.samples->data();
    const size_t len = v.clip->frames();
    const double end = static_cast<double>(len);
    const int ch = v.clip->channels();
    const double perOutput = static_cast<double>(v.clip->sampleRate()) / rate_;
    const float ramp = rampFrames(rate_);
    // The playback speed glides to a new pitch over about a ramp's time.
    const float glide = 1 - std::exp(-3.0f / ramp);
    double pos = v.position;
    for (size_t i = 0; i < frames; ++i) {
        if (v.gain != v.rampTarget) {
            v.gain += v.gainStep;
            if ((v.gainStep > 0 && v.gain > v.rampTarget) ||
                (v.gainStep < 0 && v.gain < v.rampTarget) || v.gainStep == 0)
                v.gain = v.rampTarget;
        }
        if (v.gain <= 0 && v.rampTarget <= 0) {
            if (v.id == 0) v.ended = true;  // its fade-out is over
            break;                          // silent (paused, or faded out): it holds its place
        }
        if (pos >= end) {
            if (!v.loop) {
                v.ended = true;
                break;
            }
            pos = std::fmod(pos, end);
        }
        // Linear interpolation between neighbouring frames; a looping clip blends its
        // last frame into its first.
        size_t a = static_cast<size_t>(pos);
        size_t b = a + 1 < len ? a + 1 : (v.loop ? 0 : a);
        float frac = static_cast<float>(pos - a);
        float l = data[a * ch] + (data[b * ch] - data[a * ch]) * frac;
        float r = ch == 2 ? data[a * 2 + 1] + (data[b * 2 + 1] - data[a * 2 + 1]) * frac : l;
        v.rate += (v.pitch - v.rate) * glide;
        const double step = perOutput * v.rate;
        float gain = v.gain;
        // A clip that ends on a sound fades over its last ramp instead of stopping on it.
        if (!v.loop && step > 0)
            gain *= std::min(1.0f, static_cast<float>((end - pos) / step) / ramp);
        out[i * 2] += l * gain;
        out[i * 2 + 1] += r * gain;
        pos += step;
    }
    if (!v.ended) {
        v.position = pos;
        if (v.position >= end) {
            if (v.loop)
                v.position = std::fmod(v.position, end);
            else
                v.ended = true;
        }
    }
}

void Mixer::limit(float* out, size_t frames) {
    if (lookahead_ == 0) {
        lookahead_ = std::clamp<size_t>(static_cast<size_t>(std::lround(kLookaheadSeconds * rate_)),
                                        1, kMaxLookahead);
        std::fill(std::begin(delayed_), std::end(delayed_), 0.0f);
        std::fill(std::begin(need_), std::end(need_), 1.0f);
        std::fill(std::begin(smoothed_), std::end(smoothed_), 1.0f);
        at_ = needAt_ = 0;
        limited_ = 0;
        held_ = 1;
        boxSum_ = static_cast<double>(lookahead_);
    }
    const size_t n = lookahead_;
    const float release = 1 - std::exp(-1.0f / (kReleaseSeconds * rate_));
    for (size_t i = 0; i < frames; ++i) {
        const float l = out[i * 2] * master_, r = out[i * 2 + 1] * master_;
        const float peak = std::max(std::fabs(l), std::fabs(r));
        const float need = peak > kLimit ? kLimit / peak : 1.0f;
        // The least gain needed by this frame and the n before it.
        if (need_[needAt_] < 1) --limited_;
        need_[needAt_] = need;
        if (need < 1) ++limited_;
        needAt_ = needAt_ + 1 > n ? 0 : needAt_ + 1;
        float least = 1;
        if (limited_ > 0)
            for (size_t k = 0; k <= n; ++k) least = std::min(least, need_[k]);
        // Down at once, up slowly; then the mean over n frames turns each fall into a ramp that
        // is complete when the delayed frame that needs it comes out.
        held_ = least < held_ ? least : held_ + (least - held_) * release;
        boxSum_ += held_ - smoothed_[at_];
        smoothed_[at_] = held_;
        const float gain = static_cast<float>(std::min(1.0, boxSum_ / static_cast<double>(n)));
        const float dl = delayed_[at_ * 2], dr = delayed_[at_ * 2 + 1];
        delayed_[at_ * 2] = l;
        delayed_[at_ * 2 + 1] = r;
        at_ = at_ + 1 == n ? 0 : at_ + 1;
        out[i * 2] = std::clamp(dl * gain, -1.0f, 1.0f);
        out[i * 2 + 1] = std::clamp(dr * gain, -1.0f, 1.0f);
    }
}

void Mixer::render(float* out, size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) {
        // Ready samples are only handed over here: nothing waits on the device's thread.
        if (!v.ended && !v.samples && renders_ && v.clip->samplesReady())
            v.samples = v.clip->sharedSamples();
        if (!v.ended && v.samples) renderVoice(v, out, frames);
    }
    limit(out, frames);
}

void Mixer::collect() {
    {
        std::lock_guard lock(mutex_);
        // In place and in order (a stable partition would borrow a buffer each time).
        size_t kept = 0;
        for (size_t i = 0; i < voices_.size(); ++i) {
            if (voices_[i].ended) {
                ended_.push_back(std::move(voices_[i]));
            } else {
                if (kept != i) voices_[kept] = std::move(voices_[i]);
                ++kept;
            }
        }
        voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(kept), voices_.end());
    }
    // The ended voices release their clips here, outside the lock and off the device's thread.
    ended_.clear();
}

}  // namespace nitro
