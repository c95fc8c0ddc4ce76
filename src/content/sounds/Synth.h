#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace content {

// The few building blocks every synthesised sound is made of. Samples are mono
// floats at 44.1 kHz; every call is deterministic so a sound never changes
// between launches.
class Synth {
  public:
    static constexpr float kRate = 44100.0f;
    using Samples = std::vector<float>;

    explicit Synth(uint32_t seed = 1) : state_(seed ? seed : 1) {}

    static size_t Frames(float seconds) { return static_cast<size_t>(seconds * kRate); }
    static Samples Silence(float seconds) { return Samples(Frames(seconds), 0.0f); }

    // White noise in -1..1.
    Samples Noise(float seconds);
    static Samples Sine(float seconds, float hertz, float phase = 0.0f);
    // A sine whose pitch glides from `from` to `to` hertz.
    static Samples Sweep(float seconds, float from, float to);
    static Samples Square(float seconds, float hertz);
    // A rising ramp at `hertz`, rich in harmonics: the raw stuff of engines, horns and voices.
    static Samples Saw(float seconds, float hertz);
    // A struck resonance: a sine dying away at `decayPerSecond`.
    static Samples Ring(float seconds, float hertz, float decayPerSecond);

    // Shapes in place.
    static void AttackDecay(Samples& s, float attackSeconds, float decayPerSecond);
    static void FadeOut(Samples& s, float seconds);
    static void LowPass(Samples& s, float cutoffHertz);
    static void HighPass(Samples& s, float cutoffHertz);
    // Two-pole filters, 12 dB an octave outside their band, for sounds that must keep
    // clear of one. A looped sound runs through twice so its end and start meet.
    enum class Band { Low, High, Pass };
    static void Filter(Samples& s, Band band, float hertz, float q = 0.7071f, bool looped = false);
    // A band-pass whose centre follows `centreAt(seconds)`, for wind that moans.
    template <typename CentreAt>
    static void SweptBandPass(Samples& s, CentreAt centreAt, float q, bool looped = false);
    // Scales each sample by `envelope(seconds)`.
    template <typename Envelope>
    static void Shape(Samples& s, Envelope envelope);
    static void Gain(Samples& s, float gain);
    // Brings the loudest sample to `peak`.
    static void Normalise(Samples& s, float peak);

    // Adds `other` into `into` starting at `atSeconds` (growing `into` as needed).
    static void MixInto(Samples& into, const Samples& other, float atSeconds = 0.0f, float gain = 1.0f);
    // The same into a loop: what runs past its end comes in again at its start.
    static void MixLooped(Samples& loop, const Samples& other, float atSeconds, float gain = 1.0f);
    // Brings the root-mean-square level to `rms`, so layers mix by how loud they sound.
    static void NormaliseRms(Samples& s, float rms);
    static float Peak(const Samples& s);
    static float Rms(const Samples& s);

    // A number between lo and hi, from the same deterministic stream as the noise.
    float Uniform(float lo, float hi);

  private:
    struct Biquad {
        float b0, b1, b2, a1, a2;
        static Biquad Of(Band band, float hertz, float q);
    };
    struct BiquadState {
        float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        float Step(const Biquad& f, float x);
    };

    float NextNoise();
    uint32_t state_;
};

template <typename CentreAt>
void Synth::SweptBandPass(Samples& s, CentreAt centreAt, float q, bool looped) {
    // New coefficients every few milliseconds: smooth to the ear, cheap to make.
    constexpr size_t kBlock = 64;
    BiquadState state;
    Biquad filter = Biquad::Of(Band::Pass, centreAt(0.0f), q);
    for (int pass = looped ? 0 : 1; pass < 2; ++pass) {
        for (size_t i = 0; i < s.size(); ++i) {
            if (i % kBlock == 0) {
                filter = Biquad::Of(Band::Pass, centreAt(static_cast<float>(i) / kRate), q);
            }
            const float y = state.Step(filter, s[i]);
            if (pass == 1) {
                s[i] = y;
            }
        }
    }
}

template <typename Envelope>
void Synth::Shape(Samples& s, Envelope envelope) {
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] *= envelope(static_cast<float>(i) / kRate);
    }
}

}  // namespace content
