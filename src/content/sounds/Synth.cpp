/*
 * Generates and shapes mono sample buffers with plain arithmetic. Generators return fresh buffers,
 * shapers rewrite one in place and mixers add one into another, so a recipe typically makes,
 * shapes and then mixes. Only the noise and Uniform carry state from call to call; the other
 * functions depend on their arguments alone.
 */
#include "content/sounds/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {
namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
}

// Zero would stay zero through these shifts, which is why the constructor swaps a zero seed for 1.
// An extra draw changes all the noise that follows it.
float Synth::NextNoise() {
    // xorshift32: cheap, and the same every launch.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / static_cast<float>(UINT32_MAX) * 2.0f - 1.0f;
}

Synth::Samples Synth::Noise(float seconds) {
    Samples s(Frames(seconds));
    for (float& x : s) {
        x = NextNoise();
    }
    return s;
}

Synth::Samples Synth::Sine(float seconds, float hertz, float phase) {
    Samples s(Frames(seconds));
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] = std::sin(kTwoPi * hertz * static_cast<float>(i) / kRate + phase);
    }
    return s;
}

Synth::Samples Synth::Sweep(float seconds, float from, float to) {
    Samples s(Frames(seconds));
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = s.size() > 1 ? static_cast<float>(i) / static_cast<float>(s.size() - 1) : 0.0f;
        // Phase is summed step by step because the pitch moves; multiplying the current pitch by
        // the elapsed time would glide too far.
        phase += kTwoPi * (from + (to - from) * t) / kRate;
        s[i] = std::sin(phase);
    }
    return s;
}

Synth::Samples Synth::Square(float seconds, float hertz) {
    Samples s = Sine(seconds, hertz);
    for (float& x : s) {
        x = x >= 0.0f ? 1.0f : -1.0f;
    }
    return s;
}

Synth::Samples Synth::Saw(float seconds, float hertz) {
    Samples s(Frames(seconds));
    float phase = 0.0f;
    const float step = hertz / kRate;
    for (float& x : s) {
        // `phase` stays within 0..1, so the ramp climbs from -1 towards 1. At 441 Hz the step is
        // 0.01 and it restarts every 100 samples.
        x = 2.0f * phase - 1.0f;
        phase += step;
        phase -= std::floor(phase);
    }
    return s;
}

Synth::Samples Synth::Ring(float seconds, float hertz, float decayPerSecond) {
    Samples s = Sine(seconds, hertz);
    AttackDecay(s, 0.0005f, decayPerSecond);
    return s;
}

void Synth::AttackDecay(Samples& s, float attackSeconds, float decayPerSecond) {
    // At least one sample, so a zero attack cannot divide by zero. The first sample is silenced in
    // any case.
    const float attack = std::max(1.0f, attackSeconds * kRate);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i);
        const float rise = std::min(1.0f, t / attack);
        const float fall = std::exp(-decayPerSecond * std::max(0.0f, t - attack) / kRate);
        s[i] *= rise * fall;
    }
}

void Synth::FadeOut(Samples& s, float seconds) {
    const size_t length = std::min(s.size(), Frames(seconds));
    for (size_t i = 0; i < length; ++i) {
        // Counts back from the end: the last sample is multiplied by 0, earlier ones by steadily
        // more.
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(std::max<size_t>(1, length));
    }
}

void Synth::LowPass(Samples& s, float cutoffHertz) {
    const float rc = 1.0f / (kTwoPi * cutoffHertz);
    // The share of the gap to the input closed at each sample: about 0.30 at 3000 Hz.
    const float alpha = (1.0f / kRate) / (rc + 1.0f / kRate);
    float y = 0.0f;
    for (float& x : s) {
        y += alpha * (x - y);
        x = y;
    }
}

void Synth::HighPass(Samples& s, float cutoffHertz) {
    // Works on a copy, since the untouched input is needed for the subtraction.
    Samples low = s;
    LowPass(low, cutoffHertz);
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] -= low[i];
    }
}

// Holding the frequency below half the sample rate and `q` at 0.05 or more keeps the coefficients
// finite.
Synth::Biquad Synth::Biquad::Of(Band band, float hertz, float q) {
    // The usual bilinear-transform recipes for a resonant two-pole section.
    const float w = kTwoPi * std::clamp(hertz, 1.0f, kRate * 0.49f) / kRate;
    const float cosw = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
    const float a0 = 1.0f + alpha;
    float b0 = 0.0f;
    float b1 = 0.0f;
    float b2 = 0.0f;
    switch (band) {
        case Band::Low:
            b0 = b2 = (1.0f - cosw) * 0.5f;
            b1 = 1.0f - cosw;
            break;
        case Band::High:
            b0 = b2 = (1.0f + cosw) * 0.5f;
            b1 = -(1.0f + cosw);
            break;
        case Band::Pass:
            b0 = alpha;
            b1 = 0.0f;
            b2 = -alpha;
            break;
    }
    // Dividing through by a0 here lets Step leave it out.
    return {b0 / a0, b1 / a0, b2 / a0, -2.0f * cosw / a0, (1.0f - alpha) / a0};
}

float Synth::BiquadState::Step(const Biquad& f, float x) {
    const float y = f.b0 * x + f.b1 * x1 + f.b2 * x2 - f.a1 * y1 - f.a2 * y2;
    // The older values move first, or x1 and y1 would be overwritten before they are kept.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

void Synth::Filter(Samples& s, Band band, float hertz, float q, bool looped) {
    const Biquad filter = Biquad::Of(band, hertz, q);
    BiquadState state;
    // This run leaves the samples alone and only warms the state, so the next starts as if the
    // loop's end had just played.
    if (looped) {
        for (float x : s) {
            state.Step(filter, x);
        }
    }
    for (float& x : s) {
        x = state.Step(filter, x);
    }
}

void Synth::Gain(Samples& s, float gain) {
    for (float& x : s) {
        x *= gain;
    }
}

void Synth::Normalise(Samples& s, float peak) {
    const float loudest = Peak(s);
    // Silence has no level to scale from and stays as it is.
    if (loudest > 0.0f) {
        Gain(s, peak / loudest);
    }
}

void Synth::MixInto(Samples& into, const Samples& other, float atSeconds, float gain) {
    const size_t start = Frames(atSeconds);
    if (into.size() < start + other.size()) {
        into.resize(start + other.size(), 0.0f);
    }
    for (size_t i = 0; i < other.size(); ++i) {
        into[start + i] += other[i] * gain;
    }
}

void Synth::MixLooped(Samples& loop, const Samples& other, float atSeconds, float gain) {
    if (loop.empty()) {
        return;
    }
    // The start wraps too: 12 s into a 10 s loop lands at 2 s. A sound longer than the loop
    // overlaps itself.
    size_t at = Frames(atSeconds) % loop.size();
    for (float x : other) {
        loop[at] += x * gain;
        if (++at == loop.size()) {
            at = 0;
        }
    }
}

void Synth::NormaliseRms(Samples& s, float rms) {
    const float level = Rms(s);
    if (level > 0.0f) {
        Gain(s, rms / level);
    }
}

float Synth::Uniform(float lo, float hi) {
    // Takes one draw from the stream and maps -1..1 to 0..1, then to the range.
    return lo + (hi - lo) * (NextNoise() * 0.5f + 0.5f);
}

float Synth::Peak(const Samples& s) {
    float peak = 0.0f;
    for (float x : s) {
        peak = std::max(peak, std::abs(x));
    }
    return peak;
}

float Synth::Rms(const Samples& s) {
    if (s.empty()) {
        return 0.0f;
    }
    // Summed in double, because a float total would lose small squares over long buffers.
    double sum = 0.0;
    for (float x : s) {
        sum += static_cast<double>(x) * x;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

}  // namespace content
