#pragma once
// Sounds made from a description instead of a recording, so the game ships its own effects
// and music. A description (assets/sounds/NAME.json) is a set of layers mixed together:
//
//   { "length": 2.0,            seconds; default: until the last layer has died away
//     "loudness": -16,          dBFS of the loudest 100 ms (RMS) after normalising; default -16
//     "peak": -1,               dBFS the peak never exceeds; default -1
//     "loop": "crossfade",      "crossfade" (the tail is blended into the start: sustained
//                               sounds) or "wrap" (what rings past the end is added to the
//                               start: sequenced music); default no loop
//     "crossfade": 0.25,        seconds of blending for "crossfade" loops
//     "sampleRate": 44100, "seed": 1,
//     "layers": [ {
//       "wave": "saw",          sine, triangle, square, pulse, saw, noise, brown (deep noise)
//       "duty": 0.25,           pulse width of "pulse", 0..1
//       "freq": 220 | "note": "A3",   pitch (noise: the reference for "filter" key tracking)
//       "to": 110 | "toNote": "A2",   pitch at the end of the glide (exponential)
//       "sweep": 0.3, "sweepDelay": 0.1,   glide time (default: the note's length) and its start
//       "start": 0, "length": 0.5,         when the note starts and how long it is held
//       "volume": 0.8,
//       "attack": 0.01, "decay": 0.2, "sustain": 0.5, "release": 0.1,   envelope (seconds, level)
//       "vibrato": {"rate": 5, "depth": 0.2},    pitch wobble in semitones
//       "tremolo": {"rate": 8, "depth": 0.5},    loudness wobble, 0..1
//       "filter": {"type": "lowpass", "cutoff": 2000, "to": 400, "q": 0.7,
//                  "sweep": 0.3, "delay": 0},    lowpass, highpass or bandpass, exponential sweep
//       "unison": 3, "detune": 12,               stacked oscillators spread over `detune` cents
//       "drive": 2,                              soft saturation
//       "pattern": {"bpm": 128, "step": 0.25, "gate": 0.9, "repeat": 2,
//                   "notes": "A2 . A3 . x - - ."},   one token per step: a note, "x" (the
//                   layer's own pitch), "X" (the same, accented), "." rest, "-" hold the last
//       "grains": {"count": 20, "from": 0.05, "to": 0.8, "jitter": 12, "fade": 3}
//                   `count` short copies at random times in from..to after "start", pitch
//                   spread by +-`jitter` semitones, fading by `fade` per second
//     } ] }
//
// Rendering is deterministic: the same description always gives the same samples.

#include <cstdint>
#include <string>
#include <vector>

namespace nitro {

class DataNode;

class SoundSynth {
  public:
    enum class Wave { Sine, Triangle, Square, Pulse, Saw, Noise, Brown };
    enum class FilterType { None, Lowpass, Highpass, Bandpass };
    enum class Loop { None, Crossfade, Wrap };

    struct Filter {
        FilterType type = FilterType::None;
        float cutoff = 1000, to = 0, q = 0.707f, sweep = -1, delay = 0;
    };
    // One sounding of a layer: a note of its pattern, a grain, or the layer itself.
    struct Event {
        double start = 0;
        double gate = 0;
        float freq = 0;
        float gain = 1;
    };
    struct Layer {
        Wave wave = Wave::Sine;
        float duty = 0.5f;
        float freq = 440, to = 0, sweep = -1, sweepDelay = 0;
        float start = 0, length = -1, volume = 1;
        float attack = 0.005f, decay = 0.1f, sustain = 1, release = 0.05f;
        float vibratoRate = 0, vibratoDepth = 0, tremoloRate = 0, tremoloDepth = 0;
        Filter filter;
        int unison = 1;
        float detune = 0, drive = 0;
        std::vector<Event> events;
    };

    // Reads a description; throws DataError naming the file and JSON path at fault.
    static SoundSynth fromData(const DataNode& root);

    int sampleRate() const { return sampleRate_; }
    Loop loop() const { return loop_; }
    // Length of the rendered clip in frames (mono).
    size_t frames() const;
    std::vector<float> render() const;

  private:
    void renderEvent(const Layer& layer, const Event& e, uint32_t seed,
                     std::vector<float>& out) const;
    double naturalEnd() const;

    int sampleRate_ = 44100;
    double length_ = -1;
    float loudnessDb_ = -16, peakDb_ = -1;
    Loop loop_ = Loop::None;
    float crossfade_ = 0.25f;
    uint32_t seed_ = 1;
    std::vector<Layer> layers_;
};

}  // namespace nitro
