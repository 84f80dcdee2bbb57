#include "audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace nitro {

namespace {
// The limiter holds the summed output at or under this level; it recovers over ~100 ms.
constexpr float kLimit = 0.89f;  // about -1 dBFS
constexpr float kReleaseSeconds = 0.1f;
}  // namespace

Mixer::Mixer(int outputRate) : rate_(outputRate) {}
Mixer::~Mixer() = default;

Mixer::Voice* Mixer::find(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::find(VoiceId id) const {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

VoiceId Mixer::play(std::shared_ptr<const AudioClip> clip, const VoiceParams& p) {
    if (!clip || clip->frames() == 0) return 0;
    // Samples are made here, on the caller's thread, never on the device's.
    AudioClip::Samples samples = renders_ ? clip->sharedSamples() : nullptr;
    std::lock_guard lock(mutex_);
    Voice v;
    v.id = ++nextId_;
    v.position =
        std::clamp(p.offset * clip->sampleRate(), 0.0, static_cast<double>(clip->frames()));
    v.clip = std::move(clip);
    v.samples = std::move(samples);
    v.volume = std::max(0.0f, p.volume);
    v.pitch = std::max(0.0f, p.pitch);
    v.loop = p.loop;
    v.paused = p.paused;
    v.ended = false;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void Mixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->ended = true;
}

void Mixer::setPaused(VoiceId id, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->paused = paused;
}

void Mixer::setVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->volume = std::max(0.0f, volume);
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
    if (Voice* v = find(id); v && !v->ended)
        v->position = std::clamp(seconds * v->clip->sampleRate(), 0.0,
                                 static_cast<double>(v->clip->frames()));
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
        if (!v.ended) ++n;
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
    for (auto& v : voices_)
        if (!v.ended && !v.paused) move(v, seconds * v.clip->sampleRate() * v.pitch);
}

void Mixer::render(float* out, size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) {
        if (v.ended || v.paused || !v.samples) continue;
        const float* data = v.samples->data();
        const size_t len = v.clip->frames();
        const int ch = v.clip->channels();
        const double step = static_cast<double>(v.clip->sampleRate()) / rate_ * v.pitch;
        const float gain = v.volume;
        double pos = v.position;
        for (size_t i = 0; i < frames; ++i) {
            if (pos >= static_cast<double>(len)) {
                if (!v.loop) {
                    v.ended = true;
                    break;
                }
                pos = std::fmod(pos, static_cast<double>(len));
            }
            // Linear interpolation between neighbouring frames; a looping clip blends its
            // last frame into its first.
            size_t a = static_cast<size_t>(pos);
            size_t b = a + 1 < len ? a + 1 : (v.loop ? 0 : a);
            float frac = static_cast<float>(pos - a);
            float l = data[a * ch] + (data[b * ch] - data[a * ch]) * frac;
            float r = ch == 2 ? data[a * 2 + 1] + (data[b * 2 + 1] - data[a * 2 + 1]) * frac : l;
            out[i * 2] += l * gain;
            out[i * 2 + 1] += r * gain;
            pos += step;
        }
        if (!v.ended) {
            v.position = pos;
            if (v.position >= static_cast<double>(len)) {
                if (v.loop)
                    v.position = std::fmod(v.position, static_cast<double>(len));
                else
                    v.ended = true;
            }
        }
    }
    // Peak limiter: the gain drops at once to what keeps the sample under the limit and
    // recovers smoothly, so loud overlaps duck instead of clipping.
    const float release = 1 - std::exp(-1.0f / (kReleaseSeconds * rate_));
    for (size_t i = 0; i < frames; ++i) {
        float l = out[i * 2] * master_, r = out[i * 2 + 1] * master_;
        float peak = std::max(std::fabs(l), std::fabs(r));
        float target = peak > kLimit ? kLimit / peak : 1.0f;
        limiterGain_ =
            target < limiterGain_ ? target : limiterGain_ + (target - limiterGain_) * release;
        out[i * 2] = std::clamp(l * limiterGain_, -1.0f, 1.0f);
        out[i * 2 + 1] = std::clamp(r * limiterGain_, -1.0f, 1.0f);
    }
}

void Mixer::collect() {
    std::vector<Voice> dead;
    {
        std::lock_guard lock(mutex_);
        auto it = std::stable_partition(voices_.begin(), voices_.end(),
                                        [](const Voice& v) { return !v.ended; });
        dead.assign(std::make_move_iterator(it), std::make_move_iterator(voices_.end()));
        voices_.erase(it, voices_.end());
    }
    // `dead` releases its clips here, outside the lock and off the device's thread.
}

}  // namespace nitro
