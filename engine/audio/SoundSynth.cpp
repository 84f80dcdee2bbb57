/*
 * Turns a data description of a sound into mono samples. fromData validates the description and
 * expands each layer into timed events (one sustained note, the steps of a pattern, or a cloud of
 * grains), so that rendering deals with events alone. render then adds every event into one buffer
 * through renderEvent, folds or fades the end according to the loop mode, removes the DC offset
 * and scales the result to its target loudness. Random values come from generators seeded by the
 * description, so the same description gives the same samples on each call.
 */
#include "audio/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "core/Math.h"
#include "core/Text.h"
#include "scene/DataNode.h"

namespace nitro {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// exp(-4.6) is 1 %: envelope stages reach 1 % of their distance in their stated time.
constexpr float kStageDecay = 4.6f;

// Reports the file and path of the offending node. It never returns, so callers can use a node
// directly after the check that guards it.
[[noreturn]] void fail(const DataNode& at, const std::string& message) {
    throw DataError(at.file(), at.path(), message);
}

void checkKeys(const DataNode& node, std::initializer_list<std::string_view> allowed) {
    if (!node.isObject()) fail(node, "expected an object, found " + node.kindName());
    for (auto& [key, value] : node.members()) {
        bool known = false;
        for (auto a : allowed) known = known || a == key;
        // The error is raised at the member's value, so that its path leads to the misspelt key
        // rather than to the enclosing object.
        if (!known) fail(value, "unknown key \"" + key + "\"");
    }
}

float number(const DataNode& node, std::string_view key, float fallback, float lo, float hi) {
    const DataNode* n = node.find(key);
    // The fallback skips the range check. Callers use this to pass a value outside the range, such
    // as -1 for a length, as a mark for "not given". A value that is present but out of range is
    // an error, not clamped.
    if (!n) return fallback;
    if (!n->isNumber()) fail(*n, "expected a number, found " + n->kindName());
    double v = n->asNumber();
    if (v < lo || v > hi) fail(*n, str("expected a number from ", lo, " to ", hi));
    return static_cast<float>(v);
}

// A note name such as "A4", "C#5" or "Bb2" (A4 = 440 Hz), or nothing.
std::optional<float> noteFrequency(std::string_view s) {
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (s.size() < 2) return std::nullopt;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (s[i] == '#')
        ++semitone, ++i;
    else if (s[i] == 'b')
        --semitone, ++i;
    auto octave = parseInt(s.substr(i));
    if (!octave || *octave < -1 || *octave > 9) return std::nullopt;
    // Octaves start at C, so A4 is 12 * 5 + 9 = 69, which gives 440 Hz. An accidental may step
    // over the octave's edge: Cb4 is 60 - 1 = 59, the same pitch as B3.
    int midi = 12 * (*octave + 1) + semitone;
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

float pitch(const DataNode& node, std::string_view hzKey, std::string_view noteKey,
            float fallback) {
    // The note name wins when both keys are present, and the frequency key's value is then not
    // read.
    if (const DataNode* n = node.find(noteKey)) {
        if (!n->isString()) fail(*n, "expected a note name such as \"A4\"");
        auto f = noteFrequency(n->asString());
        if (!f) fail(*n, "\"" + n->asString() + "\" is not a note name such as \"A4\" or \"C#3\"");
        return *f;
    }
    return number(node, hzKey, fallback, 0, 20000);
}

struct Rng {
    uint32_t s;
    // A xorshift generator whose state is zero stays at zero, so a zero seed is replaced by a
    // fixed one.
    explicit Rng(uint32_t seed) : s(seed ? seed : 0x6d2b79f5u) {}
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    // The upper 24 bits fit a float exactly, so the result is at least 0 and never rounds up to 1.
    float uniform() { return static_cast<float>(next() >> 8) / static_cast<float>(1u << 24); }
    float signedUniform() { return uniform() * 2 - 1; }
};

// Band-limited step correction for the discontinuities of saw and pulse waves.
float polyBlep(float t, float dt) {
    // `t` is the phase in 0..1 and `dt` the phase step per sample; only the samples within one
    // step of the jump are corrected. A saw at phase 0 is -1 and the correction is also -1, so
    // subtracting it gives 0, the middle of the jump. A phase that stands still has no jump, and
    // would divide by zero.
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Topology-preserving state-variable filter: stays stable while its cutoff moves every sample.
struct Svf {
    // The two integrator states carry the signal's history from sample to sample, so each event
    // needs a filter of its own and must feed it in order.
    float ic1 = 0, ic2 = 0;
    float process(float v0, SoundSynth::FilterType type, float cutoff, float q, float rate) {
        // The cutoff must stay below half the sample rate, where the tangent runs off to infinity;
        // renderEvent clamps it before the call.
        float g = std::tan(static_cast<float>(kPi) * cutoff / rate);
        float k = 1 / q;
        float a1 = 1 / (1 + g * (g + k));
        float a2 = g * a1, a3 = g * a2;
        float v3 = v0 - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        switch (type) {
            case SoundSynth::FilterType::Lowpass:
                return v2;
            case SoundSynth::FilterType::Highpass:
                return v0 - k * v1 - v2;
            case SoundSynth::FilterType::Bandpass:
                return v1;
            case SoundSynth::FilterType::None:
                break;
        }
        return v0;
    }
};

// Exponential glide from 1 to `ratio` over `time` seconds starting at `delay`.
float glide(float ratio, double t, float delay, float time) {
    if (ratio == 1) return 1;
    // With no glide time the ratio switches at once when the delay is over. Otherwise the exponent
    // runs from 0 to 1, so equal times cover equal musical intervals: a ratio of 4 stands at 2
    // halfway, one octave of two.
    double u = time > 0 ? std::clamp((t - delay) / time, 0.0, 1.0) : (t >= delay ? 1.0 : 0.0);
    return static_cast<float>(std::pow(ratio, u));
}

}  // namespace

SoundSynth SoundSynth::fromData(const DataNode& root) {
    checkKeys(root,
              {"length", "loudness", "peak", "loop", "crossfade", "sampleRate", "seed", "layers"});
    SoundSynth s;
    s.sampleRate_ = static_cast<int>(number(root, "sampleRate", 44100, 8000, 96000));
    // -1 marks a missing length, in which case frames() takes the end of the last event instead.
    s.length_ = number(root, "length", -1, 0.001f, 120);
    s.loudnessDb_ = number(root, "loudness", -16, -60, 0);
    s.peakDb_ = number(root, "peak", -1, -40, 0);
    s.crossfade_ = number(root, "crossfade", 0.25f, 0.001f, 10);
    s.seed_ = static_cast<uint32_t>(number(root, "seed", 1, 0, 4294967295.0f));
    if (const DataNode* loop = root.find("loop")) {
        if (loop->isBool() && !loop->asBool())
            s.loop_ = Loop::None;
        else if (loop->isString() && loop->asString() == "crossfade")
            s.loop_ = Loop::Crossfade;
        else if (loop->isString() && loop->asString() == "wrap")
            s.loop_ = Loop::Wrap;
        else
            fail(*loop, "expected \"crossfade\", \"wrap\" or false");
        // This test relies on the length having been read above.
        if (s.loop_ != Loop::None && s.length_ < 0)
            fail(*loop, "a looping sound needs a \"length\"");
    }
    const DataNode* layers = root.find("layers");
    if (!layers || !layers->isArray() || layers->size() == 0)
        fail(layers ? *layers : root, "expected a list of \"layers\"");

    // One generator serves the grains of all layers in turn, so a change to one layer's grain
    // count also changes the grains of the layers after it.
    Rng grainRng(s.seed_ * 2654435761u + 17);
    for (const DataNode& n : layers->items()) {
        checkKeys(n, {"wave",   "duty",       "freq",    "note",    "to",      "toNote",
                      "sweep",  "sweepDelay", "start",   "length",  "volume",  "attack",
                      "decay",  "sustain",    "release", "vibrato", "tremolo", "filter",
                      "unison", "detune",     "drive",   "pattern", "grains"});
        Layer l;
        if (const DataNode* w = n.find("wave")) {
            static constexpr std::pair<std::string_view, Wave> kWaves[] = {
                {"sine", Wave::Sine},   {"triangle", Wave::Triangle}, {"square", Wave::Square},
                {"pulse", Wave::Pulse}, {"saw", Wave::Saw},           {"noise", Wave::Noise},
                {"brown", Wave::Brown}};
            bool found = false;
            for (auto& [name, wave] : kWaves)
                if (w->isString() && w->asString() == name) l.wave = wave, found = true;
            if (!found) fail(*w, "expected sine, triangle, square, pulse, saw, noise or brown");
        }
        // The default depends on the wave, so the wave has to be read first.
        l.duty = number(n, "duty", l.wave == Wave::Pulse ? 0.25f : 0.5f, 0.01f, 0.99f);
        l.freq = pitch(n, "freq", "note", 440);
        // 0 means that the pitch does not glide.
        l.to = pitch(n, "to", "toNote", 0);
        l.sweep = number(n, "sweep", -1, 0, 60);
        l.sweepDelay = number(n, "sweepDelay", 0, 0, 60);
        l.start = number(n, "start", 0, 0, 120);
        l.length = number(n, "length", -1, 0, 120);
        l.volume = number(n, "volume", 1, 0, 4);
        l.attack = number(n, "attack", 0.005f, 0, 30);
        l.decay = number(n, "decay", 0.1f, 0.0001f, 30);
        l.sustain = number(n, "sustain", 1, 0, 1);
        l.release = number(n, "release", 0.05f, 0.0005f, 30);
        l.unison = static_cast<int>(number(n, "unison", 1, 1, 8));
        l.detune = number(n, "detune", 0, 0, 100);
        l.drive = number(n, "drive", 0, 0, 20);
        if (const DataNode* v = n.find("vibrato")) {
            checkKeys(*v, {"rate", "depth"});
            l.vibratoRate = number(*v, "rate", 5, 0, 100);
            l.vibratoDepth = number(*v, "depth", 0.2f, 0, 24);
        }
        if (const DataNode* v = n.find("tremolo")) {
            checkKeys(*v, {"rate", "depth"});
            l.tremoloRate = number(*v, "rate", 5, 0, 200);
            l.tremoloDepth = number(*v, "depth", 0.5f, 0, 1);
        }
        if (const DataNode* f = n.find("filter")) {
            checkKeys(*f, {"type", "cutoff", "to", "q", "sweep", "delay"});
            const DataNode* type = f->find("type");
            std::string t = type && type->isString() ? type->asString() : "";
            if (t == "lowpass")
                l.filter.type = FilterType::Lowpass;
            else if (t == "highpass")
                l.filter.type = FilterType::Highpass;
            else if (t == "bandpass")
                l.filter.type = FilterType::Bandpass;
            else
                fail(type ? *type : *f,
                     "expected a filter \"type\": lowpass, highpass or bandpass");
            l.filter.cutoff = number(*f, "cutoff", 1000, 20, 20000);
            l.filter.to = number(*f, "to", 0, 0, 20000);
            l.filter.q = number(*f, "q", 0.707f, 0.1f, 30);
            l.filter.sweep = number(*f, "sweep", -1, 0, 60);
            l.filter.delay = number(*f, "delay", 0, 0, 60);
        }
        if (n.find("pattern") && n.find("grains"))
            fail(n, "a layer has a \"pattern\" or \"grains\", not both");

        if (const DataNode* p = n.find("pattern")) {
            checkKeys(*p, {"bpm", "step", "gate", "repeat", "notes"});
            float bpm = number(*p, "bpm", 120, 20, 400);
            // The step is given in beats and turned into seconds here: 0.25 at 120 bpm is 0.25 *
            // 60 / 120 = 0.125 s.
            float step = number(*p, "step", 0.25f, 0.03125f, 16) * 60 / bpm;
            float gate = number(*p, "gate", 0.9f, 0.05f, 1);
            int repeat = static_cast<int>(number(*p, "repeat", 1, 1, 256));
            const DataNode* notes = p->find("notes");
            if (!notes || !notes->isString())
                fail(notes ? *notes : *p, "expected \"notes\": a string of steps");
            std::vector<std::string> tokens;
            // Splits at spaces; the length test drops the empty pieces that repeated, leading or
            // trailing spaces leave.
            for (size_t i = 0, j; i < notes->asString().size(); i = j + 1) {
                j = notes->asString().find(' ', i);
                if (j == std::string::npos) j = notes->asString().size();
                if (j > i) tokens.push_back(notes->asString().substr(i, j - i));
            }
            std::vector<Event> once;
            for (size_t i = 0; i < tokens.size(); ++i) {
                const std::string& tok = tokens[i];
                // A rest makes no event but still takes up its step, because start times come from
                // the token's index.
                if (tok == ".") continue;
                if (tok == "-") {
                    if (once.empty())
                        fail(*notes, "\"-\" holds a note, but no note comes before it");
                    continue;
                }
                Event e;
                e.start = i * step;
                if (tok == "x" || tok == "X") {
                    // A hit without a note name plays at the layer's own frequency; the capital
                    // letter is the accented one, at 1.0 against 0.7.
                    e.freq = l.freq;
                    e.gain = tok == "X" ? 1.0f : 0.7f;
                } else {
                    auto f = noteFrequency(tok);
                    if (!f)
                        fail(*notes, "step " + std::to_string(i + 1) + ": \"" + tok +
                                         "\" is not a note, x, X, . or -");
                    e.freq = *f;
                }
                size_t held = 1;
                while (i + held < tokens.size() && tokens[i + held] == "-") ++held;
                // Held steps count in full and the gate fraction applies to the last one only.
                // With steps of 0.125 s and a gate of 0.9, "A4 -" sounds for (1 + 0.9) * 0.125 =
                // 0.2375 s before its release.
                e.gate = (held - 1 + gate) * step;
                once.push_back(e);
            }
            // Rests at the end count towards the period, so repeats keep the beat: four steps of
            // 0.125 s start again every 0.5 s.
            double period = tokens.size() * step;
            for (int r = 0; r < repeat; ++r)
                for (Event e : once) {
                    e.start += l.start + r * period;
                    l.events.push_back(e);
                }
        } else if (const DataNode* g = n.find("grains")) {
            checkKeys(*g, {"count", "from", "to", "jitter", "fade"});
            int count = static_cast<int>(number(*g, "count", 10, 1, 1000));
            float from = number(*g, "from", 0, 0, 120);
            float to = number(*g, "to", 1, from, 120);
            float jitter = number(*g, "jitter", 0, 0, 48);
            float fade = number(*g, "fade", 0, 0, 100);
            // For grains the layer's length is that of each single grain, not of the whole cloud.
            float gateLen = l.length >= 0 ? l.length : 0.02f;
            for (int i = 0; i < count; ++i) {
                Event e;
                // Every grain draws three numbers, for time, pitch and gain, even when jitter or
                // fade is 0. Changing those settings therefore leaves the times of the grains as
                // they were.
                float at = from + (to - from) * grainRng.uniform();
                e.start = l.start + at;
                e.gate = gateLen;
                // Jitter is in semitones either way: 12 spreads the grains from an octave below
                // the layer's frequency to an octave above.
                e.freq = l.freq * std::pow(2.0f, jitter * grainRng.signedUniform() / 12);
                // The fade is a rate per second from the start of the cloud: with 10, a grain 0.1
                // s in is scaled by exp(-1), about 0.37. The random factor of 0.5 to 1 keeps the
                // grains uneven.
                e.gain = std::exp(-fade * (at - from)) * (0.5f + 0.5f * grainRng.uniform());
                l.events.push_back(e);
            }
            std::sort(l.events.begin(), l.events.end(),
                      [](const Event& a, const Event& b) { return a.start < b.start; });
        } else {
            Event e;
            e.start = l.start;
            // A sustained layer of a crossfaded loop without a length lasts past the end, so that
            // there is a tail to blend into the start.
            double fill = s.length_ > 0 ? s.length_ - l.start +
                                              (s.loop_ == Loop::Crossfade ? s.crossfade_ : 0)
                                        : 0;
            // In order of preference: the layer's own length, the rest of the sound, or just the
            // attack and decay. A sound of 2 s with a crossfade of 0.25 s and a layer starting at
            // 0.5 s gives a gate of 1.75 s.
            e.gate = l.length >= 0 ? l.length : (fill > 0 ? fill : l.attack + l.decay);
            e.freq = l.freq;
            l.events.push_back(e);
        }
        s.layers_.push_back(std::move(l));
    }
    return s;
}

double SoundSynth::naturalEnd() const {
    double end = 0;
    // The release follows the gate, so it belongs to the event's duration. The latest event need
    // not be the last one, as layers overlap.
    for (const Layer& l : layers_)
        for (const Event& e : l.events) end = std::max(end, e.start + e.gate + l.release);
    return end;
}

size_t SoundSynth::frames() const {
    double seconds = length_ > 0 ? length_ : naturalEnd();
    // At least one frame, so that render can divide by the count. With no length, a gate of 0.105
    // s and a release of 0.05 s make 0.155 s, or 7440 frames at 48000 Hz.
    return std::max<size_t>(1, static_cast<size_t>(std::llround(seconds * sampleRate_)));
}

void SoundSynth::renderEvent(const Layer& l, const Event& e, uint32_t seed,
                             std::vector<float>& out) const {
    const float rate = static_cast<float>(sampleRate_);
    const size_t first = static_cast<size_t>(std::llround(e.start * rate));
    const double dur = e.gate + l.release;
    const size_t count = static_cast<size_t>(dur * rate);
    if (first >= out.size()) return;
    Rng rng(seed);
    // The glide is kept as a ratio, so that each note of a pattern moves by the same interval:
    // from 440 to 880 on the layer lifts any of its notes by an octave.
    const float ratio = l.to > 0 && l.freq > 0 ? l.to / l.freq : 1.0f;
    // Without a sweep time of its own, the glide lasts as long as the event's gate, so short notes
    // glide faster. The filter's sweep follows the same rule.
    const float sweep = l.sweep >= 0 ? l.sweep : static_cast<float>(e.gate);
    const float fratio = l.filter.to > 0 ? l.filter.to / l.filter.cutoff : 1.0f;
    const float fsweep = l.filter.sweep >= 0 ? l.filter.sweep : static_cast<float>(e.gate);
    // The filter moves with the note: at twice the layer's frequency a cutoff of 1000 Hz becomes
    // 2000 Hz. This is also how notes affect a noise layer, whose wave ignores the frequency.
    const float keyTrack = l.freq > 0 ? e.freq / l.freq : 1.0f;

    // Unison voices spread evenly over the detune range, each starting at its own phase.
    std::vector<double> phase(l.unison);
    std::vector<float> spread(l.unison, 1.0f);
    for (int u = 0; u < l.unison; ++u) {
        // A single voice starts at phase 0 and draws nothing from the generator.
        phase[u] = l.unison > 1 ? rng.uniform() : 0.0;
        if (l.unison > 1) {
            // Three voices with a detune of 10 lie at -10, 0 and +10 cents. The test above keeps a
            // single voice from dividing by zero.
            float cents = l.detune * (2.0f * u / (l.unison - 1) - 1);
            spread[u] = std::pow(2.0f, cents / 1200);
        }
    }
    // Voices at unrelated phases add in power rather than amplitude, so the square root keeps the
    // level about even: four voices are each scaled by 0.5.
    const float unisonGain = 1 / std::sqrt(static_cast<float>(l.unison));
    Svf filter;
    float brown = 0;
    float gateLevel = 0;
    // Makes up for the saturation curve so that an input of 1 still comes out as 1: for a drive of
    // 2, tanh(2) is about 0.964 and the factor about 1.037.
    const float driveNorm = l.drive > 0 ? 1 / std::tanh(l.drive) : 1;

    // Adding stops at the end of the buffer, whatever is left of the event.
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = i / static_cast<double>(rate);
        float f = e.freq * glide(ratio, t, l.sweepDelay, sweep);
        if (l.vibratoDepth > 0)
            f *= std::pow(2.0f, l.vibratoDepth *
                                    static_cast<float>(std::sin(kTwoPi * l.vibratoRate * t)) / 12);

        float v = 0;
        for (int u = 0; u < l.unison; ++u) {
            float fu = f * spread[u];
            float dt = fu / rate;
            float p = static_cast<float>(phase[u]);
            float w = 0;
            switch (l.wave) {
                case Wave::Sine:
                    w = static_cast<float>(std::sin(kTwoPi * phase[u]));
                    break;
                case Wave::Triangle:
                    // Falls from 1 at phase 0 to -1 at 0.5 and rises again. It has corners but no
                    // jumps, so it takes no step correction.
                    w = 4 * std::fabs(p - 0.5f) - 1;
                    break;
                case Wave::Saw:
                    w = 2 * p - 1 - polyBlep(p, dt);
                    break;
                case Wave::Square:
                case Wave::Pulse: {
                    float d = l.wave == Wave::Square ? 0.5f : l.duty;
                    w = p < d ? 1.0f : -1.0f;
                    // The wave jumps up at phase 0 and down at phase `d`. The second correction
                    // uses a phase shifted so that the falling edge lies at its zero, and has the
                    // opposite sign.
                    w += polyBlep(p, dt);
                    w -= polyBlep(std::fmod(p + 1 - d, 1.0f), dt);
                    w -= 2 * d - 1;  // no DC offset
                    break;
                }
                case Wave::Noise:
                    w = rng.signedUniform();
                    break;
                case Wave::Brown:
                    // Sums up noise while the division pulls the sum back towards zero, which
                    // keeps it from drifting away: it cannot pass 0.04 / 0.02 = 2 in size. The
                    // unison voices share this one sum and each moves it on.
                    brown = (brown + 0.04f * rng.signedUniform()) / 1.02f;
                    w = brown * 3.5f;
                    break;
            }
            v += w;
            phase[u] += dt;
            // Wrapping keeps the phase in 0..1, as the wave shapes and polyBlep expect, also when
            // a high frequency steps over more than one cycle.
            phase[u] -= std::floor(phase[u]);
        }
        v *= unisonGain;

        if (l.filter.type != FilterType::None) {
            float c = l.filter.cutoff * keyTrack * glide(fratio, t, l.filter.delay, fsweep);
            // Key tracking and the sweep together can push the cutoff past what the filter can
            // take; at 44100 Hz the upper bound is 19845 Hz.
            c = std::clamp(c, 20.0f, rate * 0.45f);
            v = filter.process(v, l.filter.type, c, l.filter.q, rate);
        }
        if (l.drive > 0) v = std::tanh(v * l.drive) * driveNorm;

        float env;
        // The attack is a straight line and the decay an exponential towards the sustain level:
        // with a sustain of 0.5, the level one decay time after the attack is 0.5 + 0.5 * 0.01 =
        // 0.505. An attack of 0 skips the first branch and so its division.
        if (t < e.gate) {
            if (t < l.attack)
                env = static_cast<float>(t / l.attack);
            else
                env = l.sustain +
                      (1 - l.sustain) *
                          std::exp(-kStageDecay * static_cast<float>(t - l.attack) / l.decay);
            // Remembered for the release, which then starts from the level actually reached, even
            // when the gate closes during the attack.
            gateLevel = env;
        } else {
            float r = static_cast<float>(t - e.gate) / l.release;
            // The exponential alone would still be at 1 % when the event ends; the linear factor
            // takes it down to exactly zero.
            env = gateLevel * std::exp(-kStageDecay * r) * std::max(0.0f, 1 - r);
        }
        // Tremolo only lowers the level: a depth of 0.5 swings it between 1 and 0.5.
        if (l.tremoloDepth > 0)
            env *= 1 - l.tremoloDepth * 0.5f *
                           (1 + static_cast<float>(std::sin(kTwoPi * l.tremoloRate * t)));
        out[first + i] += v * env * l.volume * e.gain;
    }
}

std::vector<float> SoundSynth::render() const {
    const size_t n = frames();
    // The buffer reaches past the sound's length when releases ring on, because both loop modes
    // below need that tail.
    double end = std::max(naturalEnd(), static_cast<double>(n) / sampleRate_);
    std::vector<float> buf(static_cast<size_t>(end * sampleRate_) + 2, 0.0f);
    uint32_t seed = seed_;
    for (size_t li = 0; li < layers_.size(); ++li)
        for (size_t ei = 0; ei < layers_[li].events.size(); ++ei) {
            // The seed is chained through all events, so equal notes still get different noise and
            // phases. Adding, removing or reordering events changes the seeds of those that
            // follow.
            seed = seed * 1664525u + 1013904223u + static_cast<uint32_t>(li * 7919 + ei);
            renderEvent(layers_[li], layers_[li].events[ei], seed, buf);
        }

    std::vector<float> out(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(n));
    if (loop_ == Loop::Wrap) {
        // What rings on past the end is added to the start, as if the previous round were still
        // sounding. The modulo lets a tail longer than the loop go round again: with 100 frames,
        // frame 250 lands on 50.
        for (size_t i = n; i < buf.size(); ++i) out[i % n] += buf[i];
    } else if (loop_ == Loop::Crossfade) {
        // The blend is limited to half the loop and to the tail that exists.
        size_t x = std::min({static_cast<size_t>(crossfade_ * sampleRate_), n / 2, buf.size() - n});
        for (size_t i = 0; i < x; ++i) {
            float w = static_cast<float>(i) / x;
            // Frame 0 is taken wholly from the tail, which directly continues the loop's last
            // frame, so the seam has no jump. Over the blend the sound's own start takes over.
            out[i] = out[i] * w + buf[n + i] * (1 - w);
        }
    } else {
        // A few milliseconds of fade keep a sound cut off by "length" from clicking.
        size_t fade = std::min<size_t>(n, sampleRate_ / 200);
        for (size_t i = 0; i < fade; ++i) out[n - 1 - i] *= static_cast<float>(i) / fade;
    }

    // No DC offset (saturation of uneven waves makes some): it would waste headroom and thump
    // when the sound starts and stops. A loop loses its mean, which keeps its seam intact;
    // a one-shot goes through a gentle 10 Hz high-pass, which keeps its silent ends at zero.
    if (loop_ != Loop::None) {
        double mean = 0;
        for (float v : out) mean += v;
        mean /= n;
        for (float& v : out) v = static_cast<float>(v - mean);
    } else {
        const float r = 1 - 2 * static_cast<float>(kPi) * 10 / sampleRate_;
        float prevIn = 0, prevOut = 0;
        for (float& v : out) {
            float y = v - prevIn + r * prevOut;
            // The input has to be saved before the sample is overwritten with the output.
            prevIn = v;
            v = prevOut = y;
        }
    }

    // Normalise: the loudest 100 ms window to the target loudness, never past the peak limit.
    size_t win = std::min<size_t>(n, sampleRate_ / 10), hop = std::max<size_t>(1, win / 2);
    double loudest = 0;
    for (size_t s = 0; s + win <= n; s += hop) {
        double sum = 0;
        for (size_t i = s; i < s + win; ++i) sum += static_cast<double>(out[i]) * out[i];
        loudest = std::max(loudest, sum / win);
    }
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    // Silence is left as it is; the gain would divide by zero.
    if (peak > 0 && loudest > 0) {
        double gain = std::pow(10.0, loudnessDb_ / 20.0) / std::sqrt(loudest);
        // The smaller gain wins. With a loudest window of 0.05 RMS and a peak of 0.5, -16 dB asks
        // for about 3.17 but a peak limit of -1 dB allows only about 1.78.
        gain = std::min(gain, std::pow(10.0, peakDb_ / 20.0) / peak);
        for (float& v : out) v = static_cast<float>(v * gain);
    }
    return out;
}

}  // namespace nitro
