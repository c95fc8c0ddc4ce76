#include "content/sounds/SoundBank.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "content/sounds/Synth.h"

namespace content {
namespace {

using Samples = Synth::Samples;

engine::AudioClipPtr Clip(const char* name, Samples samples, float peak) {
    Synth::Normalise(samples, peak);
    return engine::AudioClip::FromFloat(name, std::move(samples));
}

float NoteHz(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

Samples RifleShot() {
    Synth synth(11);
    Samples crack = synth.Noise(0.06f);
    Synth::HighPass(crack, 1500.0f);
    Synth::AttackDecay(crack, 0.0005f, 60.0f);
    Samples body = synth.Noise(0.35f);
    Synth::LowPass(body, 900.0f);
    Synth::AttackDecay(body, 0.002f, 14.0f);
    Samples thump = Synth::Sweep(0.25f, 110.0f, 40.0f);
    Synth::AttackDecay(thump, 0.001f, 18.0f);
    // The report rolling back off distant walls.
    Samples tail = synth.Noise(1.4f);
    Synth::LowPass(tail, 350.0f);
    Synth::AttackDecay(tail, 0.08f, 3.2f);
    Samples shot;
    Synth::MixInto(shot, crack, 0.0f, 1.0f);
    Synth::MixInto(shot, body, 0.0f, 0.9f);
    Synth::MixInto(shot, thump, 0.0f, 0.8f);
    Synth::MixInto(shot, tail, 0.03f, 0.55f);
    return shot;
}

Samples Click(uint32_t seed, float seconds, float cutoff, float decay) {
    Synth synth(seed);
    Samples click = synth.Noise(seconds);
    Synth::HighPass(click, cutoff);
    Synth::AttackDecay(click, 0.0003f, decay);
    return click;
}

Samples Bolt() {
    Samples bolt;
    Synth::MixInto(bolt, Click(21, 0.05f, 2500.0f, 90.0f), 0.0f);
    Samples slide = Synth(22).Noise(0.12f);
    Synth::LowPass(slide, 2500.0f);
    Synth::AttackDecay(slide, 0.02f, 20.0f);
    Synth::MixInto(bolt, slide, 0.05f, 0.35f);
    Synth::MixInto(bolt, Click(23, 0.06f, 1800.0f, 80.0f), 0.22f, 0.9f);
    Synth::MixInto(bolt, Click(24, 0.05f, 3000.0f, 100.0f), 0.36f, 1.0f);
    return bolt;
}

Samples Reload() {
    Samples reload;
    Synth::MixInto(reload, Click(31, 0.07f, 1200.0f, 60.0f), 0.0f, 0.8f);  // magazine out
    Synth::MixInto(reload, Click(32, 0.08f, 900.0f, 50.0f), 0.7f, 1.0f);   // magazine in
    Synth::MixInto(reload, Bolt(), 1.1f, 0.9f);
    return reload;
}

Samples Impact(uint32_t seed, bool flesh) {
    Synth synth(seed);
    Samples hit = synth.Noise(flesh ? 0.18f : 0.12f);
    Synth::LowPass(hit, flesh ? 500.0f : 4000.0f);
    Synth::AttackDecay(hit, 0.001f, flesh ? 25.0f : 45.0f);
    if (flesh) {
        Samples thud = Synth::Sweep(0.15f, 90.0f, 50.0f);
        Synth::AttackDecay(thud, 0.002f, 25.0f);
        Synth::MixInto(hit, thud, 0.0f, 1.2f);
    } else {
        // A ricochet whine off the stone.
        Samples whine = Synth::Sweep(0.3f, 2400.0f, 1200.0f);
        Synth::AttackDecay(whine, 0.01f, 10.0f);
        Synth::MixInto(hit, whine, 0.02f, 0.2f);
    }
    return hit;
}

Samples ButtonClick() {
    Samples tone = Synth::Sine(0.06f, 1320.0f);
    Synth::AttackDecay(tone, 0.001f, 70.0f);
    Synth::MixInto(tone, Click(41, 0.02f, 3000.0f, 200.0f), 0.0f, 0.4f);
    return tone;
}

Samples TypingTick() {
    Samples tick = Click(51, 0.025f, 4000.0f, 220.0f);
    Samples tone = Synth::Sine(0.02f, 2200.0f);
    Synth::AttackDecay(tone, 0.0005f, 250.0f);
    Synth::MixInto(tick, tone, 0.0f, 0.3f);
    return tick;
}

Samples Alarm() {
    Samples alarm;
    for (int beep = 0; beep < 4; ++beep) {
        Samples tone = Synth::Square(0.14f, 880.0f);
        Synth::LowPass(tone, 3000.0f);
        Synth::AttackDecay(tone, 0.003f, 8.0f);
        Synth::MixInto(alarm, tone, 0.25f * static_cast<float>(beep));
    }
    return alarm;
}

Samples Arpeggio(const std::array<int, 4>& notes, float step, float hold) {
    Samples phrase;
    for (size_t i = 0; i < notes.size(); ++i) {
        const float hz = NoteHz(notes[i]);
        Samples tone = Synth::Sine(hold, hz);
        Synth::MixInto(tone, Synth::Sine(hold, hz * 2.0f), 0.0f, 0.25f);
        Synth::AttackDecay(tone, 0.01f, i + 1 == notes.size() ? 2.0f : 6.0f);
        Synth::MixInto(phrase, tone, step * static_cast<float>(i));
    }
    return phrase;
}

Samples MenuMusic() {
    // Eight bars at 90 beats a minute over A minor, F, C, G: tense but not grim.
    constexpr float kBeat = 60.0f / 90.0f;
    constexpr float kBar = 4.0f * kBeat;
    const std::array<std::array<int, 3>, 4> chords{{{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}}};
    const float length = 8.0f * kBar;
    Samples music = Synth::Silence(length);
    Synth synth(61);
    for (int bar = 0; bar < 8; ++bar) {
        const auto& chord = chords[bar % 4];
        const float start = kBar * static_cast<float>(bar);
        for (int note : chord) {
            Samples pad = Synth::Sine(kBar, NoteHz(note - 12));
            Synth::MixInto(pad, Synth::Sine(kBar, NoteHz(note - 12) * 1.005f), 0.0f, 0.6f);
            Synth::AttackDecay(pad, 0.4f, 0.6f);
            Synth::MixInto(music, pad, start, 0.12f);
        }
        for (int beat = 0; beat < 8; ++beat) {
            Samples bass = Synth::Sine(kBeat * 0.45f, NoteHz(chord[0] - 24));
            Synth::AttackDecay(bass, 0.005f, 7.0f);
            Synth::MixInto(music, bass, start + kBeat * 0.5f * static_cast<float>(beat), 0.35f);
        }
        for (int beat = 0; beat < 4; ++beat) {
            Samples hat = synth.Noise(0.05f);
            Synth::HighPass(hat, 6000.0f);
            Synth::AttackDecay(hat, 0.001f, 60.0f);
            Synth::MixInto(music, hat, start + kBeat * (static_cast<float>(beat) + 0.5f), 0.08f);
        }
        if (bar % 2 == 1) {
            const int top = chord[2] + 12;
            Synth::MixInto(music,
                           Arpeggio({chord[0] + 12, chord[1] + 12, top, chord[1] + 12}, kBeat * 0.5f, kBeat),
                           start + 2.0f * kBeat, 0.1f);
        }
    }
    music.resize(Synth::Frames(length));  // cut tails so the loop joins cleanly
    Synth::FadeOut(music, 0.01f);
    return music;
}

Samples AmbientBed(uint32_t seed, float lowPass, float swellHz, float swellDepth) {
    // Eight seconds that loop: filtered noise breathing slowly.
    constexpr float kLength = 8.0f;
    Synth synth(seed);
    Samples bed = synth.Noise(kLength);
    Synth::LowPass(bed, lowPass);
    for (size_t i = 0; i < bed.size(); ++i) {
        const float t = static_cast<float>(i) / Synth::kRate;
        // Whole cycles over the loop so its ends meet.
        const float cycles = std::round(swellHz * kLength);
        bed[i] *= 1.0f - swellDepth * 0.5f * (1.0f + std::sin(6.2831853f * cycles * t / kLength));
    }
    return bed;
}

Samples NightAmbience() {
    Samples bed = AmbientBed(71, 300.0f, 0.125f, 0.3f);
    Synth::Gain(bed, 0.6f);
    // Crickets.
    for (int chirp = 0; chirp < 24; ++chirp) {
        Samples c = Synth::Sine(0.04f, 4200.0f + 60.0f * static_cast<float>(chirp % 3));
        Synth::AttackDecay(c, 0.004f, 60.0f);
        Synth::MixInto(bed, c, 0.33f * static_cast<float>(chirp) + 0.05f * static_cast<float>(chirp % 2),
                       0.08f);
    }
    bed.resize(Synth::Frames(8.0f));
    return bed;
}

}  // namespace

const SoundBank& SoundBank::Get() {
    static const SoundBank bank = [] {
        SoundBank b;
        b.rifleShot = Clip("rifle_shot", RifleShot(), 0.95f);
        b.bolt = Clip("bolt", Bolt(), 0.6f);
        b.reload = Clip("reload", Reload(), 0.6f);
        b.emptyClick = Clip("empty_click", Click(81, 0.04f, 2500.0f, 120.0f), 0.5f);
        b.fleshImpact = Clip("impact_flesh", Impact(91, true), 0.7f);
        b.stoneImpact = Clip("impact_stone", Impact(92, false), 0.7f);
        b.buttonClick = Clip("button_click", ButtonClick(), 0.45f);
        b.typingTick = Clip("typing_tick", TypingTick(), 0.3f);
        b.alarm = Clip("alarm", Alarm(), 0.55f);
        b.winStinger = Clip("win", Arpeggio({0, 4, 7, 12}, 0.12f, 0.9f), 0.6f);
        b.loseStinger = Clip("lose", Arpeggio({0, -2, -5, -9}, 0.22f, 1.1f), 0.6f);
        b.menuMusic = Clip("menu_music", MenuMusic(), 0.5f);
        b.cityAmbience = Clip("ambience_city", AmbientBed(101, 500.0f, 0.25f, 0.4f), 0.25f);
        b.nightAmbience = Clip("ambience_night", NightAmbience(), 0.2f);
        b.waterAmbience = Clip("ambience_water", AmbientBed(102, 700.0f, 0.375f, 0.8f), 0.25f);
        b.rainAmbience = Clip("ambience_rain", AmbientBed(103, 6000.0f, 0.125f, 0.15f), 0.2f);
        return b;
    }();
    return bank;
}

const engine::AudioClipPtr& SoundBank::AmbienceFor(Ambience kind) const {
    switch (kind) {
        case Ambience::Night:
            return nightAmbience;
        case Ambience::Water:
            return waterAmbience;
        case Ambience::Rain:
            return rainAmbience;
        case Ambience::City:
            break;
    }
    return cityAmbience;
}

SoundBank::Ambience SoundBank::AmbienceOfPlace(std::string_view place) {
    std::string words(place);
    std::transform(words.begin(), words.end(), words.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    auto has = [&](const char* word) { return words.find(word) != std::string::npos; };
    if (has("rain")) {
        return Ambience::Rain;
    }
    if (has("harbour") || has("bridge") || has("pier")) {
        return Ambience::Water;
    }
    if (has("night") || has("dusk")) {
        return Ambience::Night;
    }
    return Ambience::City;
}

}  // namespace content
