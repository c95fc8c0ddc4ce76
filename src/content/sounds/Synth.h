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

    // Shapes in place.
    static void AttackDecay(Samples& s, float attackSeconds, float decayPerSecond);
    static void FadeOut(Samples& s, float seconds);
    static void LowPass(Samples& s, float cutoffHertz);
    static void HighPass(Samples& s, float cutoffHertz);
    static void Gain(Samples& s, float gain);
    // Brings the loudest sample to `peak`.
    static void Normalise(Samples& s, float peak);

    // Adds `other` into `into` starting at `atSeconds` (growing `into` as needed).
    static void MixInto(Samples& into, const Samples& other, float atSeconds = 0.0f, float gain = 1.0f);
    static float Peak(const Samples& s);
    static float Rms(const Samples& s);

  private:
    float NextNoise();
    uint32_t state_;
};

}  // namespace content
