#include "content/sounds/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {
namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
}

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

void Synth::AttackDecay(Samples& s, float attackSeconds, float decayPerSecond) {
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
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(std::max<size_t>(1, length));
    }
}

void Synth::LowPass(Samples& s, float cutoffHertz) {
    const float rc = 1.0f / (kTwoPi * cutoffHertz);
    const float alpha = (1.0f / kRate) / (rc + 1.0f / kRate);
    float y = 0.0f;
    for (float& x : s) {
        y += alpha * (x - y);
        x = y;
    }
}

void Synth::HighPass(Samples& s, float cutoffHertz) {
    Samples low = s;
    LowPass(low, cutoffHertz);
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] -= low[i];
    }
}

void Synth::Gain(Samples& s, float gain) {
    for (float& x : s) {
        x *= gain;
    }
}

void Synth::Normalise(Samples& s, float peak) {
    const float loudest = Peak(s);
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
    double sum = 0.0;
    for (float x : s) {
        sum += static_cast<double>(x) * x;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

}  // namespace content
