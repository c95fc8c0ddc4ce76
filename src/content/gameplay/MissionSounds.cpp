/*
 * Synthesises each mission sound as mono float samples in memory, with no sound file involved. The
 * melodic clips layer tones through AddTone, while the tick and the music fill their buffer sample
 * by sample from a seeded noise generator. Every clip then passes through Make, which scales it to
 * a chosen peak before handing it over. The seeds are fixed, so a clip comes out the same on each
 * call.
 */
#include "content/gameplay/MissionSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace content {

namespace {

constexpr float kRate = static_cast<float>(engine::AudioClip::kSampleRate);
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

size_t Frames(float seconds) {
    return static_cast<size_t>(seconds * kRate);
}

// A tone with a short attack and an exponential decay, mixed in at `at` seconds.
void AddTone(std::vector<float>& into, float at, float seconds, float hertz, float gain, float decay) {
    const size_t start = Frames(at);
    const size_t count = Frames(seconds);
    if (into.size() < start + count) {
        into.resize(start + count, 0.0f);
    }
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // A 5 millisecond ramp from zero, since a tone starting at full level would click.
        const float attack = std::min(1.0f, t / 0.005f);
        const float envelope = attack * std::exp(-t * decay);
        // The octave above at 0.3 strength gives the plain sine some body.
        const float tone = std::sin(kTau * hertz * t) + 0.3f * std::sin(kTau * hertz * 2.0f * t);
        into[start + i] += gain * envelope * tone;
    }
}

void Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    // A silent or empty buffer is left alone, which avoids dividing by zero.
    if (loudest > 0.0f) {
        for (float& s : samples) {
            s *= peak / loudest;
        }
    }
}

engine::AudioClipPtr Make(const char* name, std::vector<float> samples, float peak) {
    Normalise(samples, peak);
    return engine::AudioClip::FromFloat(name, std::move(samples));
}

}  // namespace

engine::AudioClipPtr AlarmClip() {
    // Three urgent double beeps: the last ten seconds have begun.
    std::vector<float> samples;
    for (int beep = 0; beep < 3; ++beep) {
        const float at = static_cast<float>(beep) * 0.5f;
        // The pairs start at 0, 0.5 and 1.0 seconds, so the clip ends at 1.0 + 0.16 + 0.12 = 1.28
        // seconds.
        AddTone(samples, at, 0.12f, 1320.0f, 1.0f, 8.0f);
        AddTone(samples, at + 0.16f, 0.12f, 1320.0f, 1.0f, 8.0f);
    }
    return Make("mission_alarm", std::move(samples), 0.7f);
}

engine::AudioClipPtr LoseClip() {
    // A falling minor line ending low.
    std::vector<float> samples;
    const float notes[] = {392.0f, 311.1f, 261.6f, 196.0f};
    for (int i = 0; i < 4; ++i) {
        // The last note rings for a full second with a slower decay, ending the clip at 1.66
        // seconds.
        AddTone(samples, static_cast<float>(i) * 0.22f, i == 3 ? 1.0f : 0.3f, notes[i], 1.0f,
                i == 3 ? 2.5f : 6.0f);
    }
    return Make("mission_lose", std::move(samples), 0.75f);
}

engine::AudioClipPtr WinClip() {
    // A rising major arpeggio with a held chord.
    std::vector<float> samples;
    const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f};
    for (int i = 0; i < 4; ++i) {
        // Notes start 0.12 seconds apart but last 0.9, so all four sound together from 0.36
        // seconds: that overlap is the chord.
        AddTone(samples, static_cast<float>(i) * 0.12f, 0.9f, notes[i], 1.0f, 3.0f);
    }
    return Make("mission_win", std::move(samples), 0.75f);
}

engine::AudioClipPtr TypingClip() {
    // A dry key tick: a burst of filtered noise.
    std::vector<float> samples(Frames(0.03f));
    uint32_t state = 12345u;
    float smoothed = 0.0f;
    for (size_t i = 0; i < samples.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits of the state become a value from -1 up to, but not including, 1; the
        // unsigned multiplication wraps by design.
        const float noise = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        // A one-pole low-pass: a smaller factor gives a duller sound, hence 0.01 for the wind
        // below.
        smoothed += 0.35f * (noise - smoothed);
        const float t = static_cast<float>(i) / kRate;
        samples[i] = smoothed * std::exp(-t * 180.0f);
    }
    return Make("mission_type", std::move(samples), 0.35f);
}

engine::AudioClipPtr MissionMusicClip() {
    // Eight seconds of low wind over a soft drone, made to loop without a seam:
    // every partial completes whole cycles over the clip.
    constexpr float kSeconds = 8.0f;
    std::vector<float> samples(Frames(kSeconds));
    uint32_t state = 777u;
    float low = 0.0f;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        state = state * 1664525u + 1013904223u;
        const float noise = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        low += 0.01f * (noise - low);
        const float gust = 0.6f + 0.4f * std::sin(kTau * t / kSeconds);
        // Over 8 seconds 55 Hz makes 440 cycles and 82.5 Hz makes 660; a new pitch or length must
        // keep these whole.
        const float drone = 0.35f * std::sin(kTau * 55.0f * t) + 0.2f * std::sin(kTau * 82.5f * t);
        samples[i] = 6.0f * low * gust + drone * (0.8f + 0.2f * std::sin(kTau * 2.0f * t / kSeconds));
    }
    return Make("mission_music", std::move(samples), 0.25f);
}

}  // namespace content
