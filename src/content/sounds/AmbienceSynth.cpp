/*
 * Synthesises an eight-second loop of sound for each kind of place from noise, saws, sweeps and
 * decaying rings. Each layer function fills one loop-long buffer and hands it to AtUnitLevel, so
 * the gains in the recipes at the end compare like with like; Mix then weighs and sums the layers.
 * Three devices keep the join smooth: swells and steady tones make whole cycles over the loop,
 * single events go in through MixLooped, which wraps them round, and voices fall silent there. A
 * layer draws its random values in sequence from its own seeded Synth, so an extra draw in the
 * middle changes what follows in that layer.
 */
#include "content/sounds/AmbienceSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace content {
namespace {

using Samples = Synth::Samples;
using Band = Synth::Band;
constexpr float kLoop = AmbienceSynth::kLoopSeconds;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kFlat = 0.7071f;

// A slow swell between 0 and 1 making whole cycles over the loop, so it meets itself at the join.
float Swell(float t, int cycles, float phase) {
    // With `cycles` 2 and `phase` 0 this starts at 0.5, peaks at 1 s, reaches 0 at 3 s and is back
    // at 0.5 at 4 s.
    return 0.5f * (1.0f + std::sin(kTwoPi * static_cast<float>(cycles) * t / kLoop + phase));
}

// A raised-cosine hump over `seconds`: a car going by, a gust, a cheer.
float Hump(float t, float seconds) {
    // Zero outside the span, so a caller can place a hump by shifting t: Hump(t - 1, 4) is silent
    // until 1 s, peaks at 3 s and is gone by 5 s.
    return t < 0.0f || t > seconds ? 0.0f : 0.5f * (1.0f - std::cos(kTwoPi * t / seconds));
}

// The full-length silent base on which layers made of separate events are laid.
Samples Bed() {
    return Synth::Silence(kLoop);
}

// The level is taken over the whole loop, silence included, so a layer with a few short events
// gets much higher peaks than a steady one at the same gain. The sparse layers' small gains in the
// recipes have to be read with that in mind.
Samples AtUnitLevel(Samples s) {
    Synth::NormaliseRms(s, 1.0f);
    return s;
}

// Loop-long noise, filtered with the last argument true, as the other continuous noise beds here
// are; one-shot sounds leave that argument out.
Samples LoopedNoise(Synth& synth, Band band, float hertz, float q = kFlat) {
    Samples s = synth.Noise(kLoop);
    Synth::Filter(s, band, hertz, q, true);
    return s;
}

// ---- the layers ----

Samples TrafficHum(uint32_t seed) {
    Synth synth(seed);
    Samples hum = LoopedNoise(synth, Band::Low, 110.0f);
    Synth::NormaliseRms(hum, 1.0f);
    Samples road = LoopedNoise(synth, Band::Pass, 420.0f, 0.6f);
    Synth::Filter(road, Band::Low, 1200.0f, kFlat, true);
    // Levelled after its filters, since each filter takes energy away; 0.45 is therefore its true
    // weight against the hum at 1.
    Synth::NormaliseRms(road, 0.45f);
    Synth::MixInto(hum, road);
    // Idling engines: low buzzes (whole cycles over the loop) whose loudness drifts.
    const float engines[] = {41.0f, 55.0f, 68.0f};
    for (int i = 0; i < 3; ++i) {
        // A new pitch must give a whole number of cycles in the loop: 41 Hz for 8 s is 328. A
        // fraction would leave a step at the join.
        Samples engine = Synth::Saw(kLoop, engines[i]);
        Synth::Filter(engine, Band::Low, 220.0f, kFlat, true);
        Synth::NormaliseRms(engine, 0.22f);
        const float phase = 1.7f * static_cast<float>(i);
        // Each engine drifts between 0.4 and 1 with its own cycle count (1, 2, 3) and phase, so
        // the three do not rise together.
        Synth::Shape(engine, [&](float t) { return 0.4f + 0.6f * Swell(t, i + 1, phase); });
        Synth::MixInto(hum, engine);
    }
    Synth::Shape(hum, [](float t) { return 0.75f + 0.25f * Swell(t, 2, 0.3f); });
    return AtUnitLevel(std::move(hum));
}

// Cars (or, `size` 2, lorries) going by: tyre roar swelling and fading while the engine's pitch falls.
Samples PassingVehicles(uint32_t seed, int count, float size) {
    Synth synth(seed);
    Samples layer = Bed();
    for (int i = 0; i < count; ++i) {
        // Lorries take 1.3 times as long to pass, 3.25 to 5.85 s, and `size` also divides the tyre
        // band and the engine pitch below.
        const float seconds = synth.Uniform(2.5f, 4.5f) * (size > 1.0f ? 1.3f : 1.0f);
        Samples vehicle = synth.Noise(seconds);
        Synth::Filter(vehicle, Band::Pass, synth.Uniform(350.0f, 600.0f) / size, 0.8f);
        Synth::Filter(vehicle, Band::Low, 1500.0f);
        Synth::NormaliseRms(vehicle, 1.0f);
        const float engineHz = synth.Uniform(80.0f, 130.0f) / size;
        for (int harmonic = 1; harmonic <= 3; ++harmonic) {
            const float h = static_cast<float>(harmonic);
            // Each harmonic falls from 6% above its pitch to 6% below: at 100 Hz the first goes
            // from 106 to 94. The weights are 0.5, 0.25 and about 0.17 against tyre noise at 1.
            Synth::MixInto(vehicle, Synth::Sweep(seconds, engineHz * h * 1.06f, engineHz * h * 0.94f), 0.0f,
                           0.5f / h);
        }
        // Squaring narrows the hump, so a quarter of the way in the level is 0.25, not 0.5. It is
        // still zero at both ends, so the vehicle enters and leaves without a click.
        Synth::Shape(vehicle, [seconds](float t) { return std::pow(Hump(t, seconds), 2.0f); });
        Synth::MixLooped(layer, vehicle, synth.Uniform(0.0f, kLoop), synth.Uniform(0.6f, 1.0f));
    }
    return AtUnitLevel(std::move(layer));
}

Samples Horns(uint32_t seed, int count) {
    Synth synth(seed);
    Samples layer = Bed();
    for (int i = 0; i < count; ++i) {
        const float hertz = synth.Uniform(330.0f, 420.0f);
        const float seconds = synth.Uniform(0.18f, 0.45f);
        // Two reeds a third apart, as a car horn has.
        Samples horn = Synth::Saw(seconds, hertz);
        // 1.26 is close to four equal-tempered semitones: 400 Hz is paired with 504 Hz.
        Synth::MixInto(horn, Synth::Saw(seconds, hertz * 1.26f), 0.0f, 0.8f);
        Synth::Filter(horn, Band::Low, 2000.0f);
        Synth::Filter(horn, Band::High, 200.0f);
        Synth::AttackDecay(horn, 0.01f, 2.0f);
        Synth::FadeOut(horn, 0.03f);
        const float at = synth.Uniform(0.0f, kLoop);
        Synth::MixLooped(layer, horn, at);
        if (synth.Uniform(0.0f, 1.0f) < 0.5f) {
            // About half the horns sound twice, the second 0.12 s after the first ends. The start
            // may lie past the end of the loop, which MixLooped wraps.
            Synth::MixLooped(layer, horn, at + seconds + 0.12f, 0.8f);
        }
    }
    return AtUnitLevel(std::move(layer));
}

// A voiced buzz whose pitch drifts like speech.
Samples Glottis(float seconds, float hertz, float drift) {
    // The pitch moves slowly: working it out every millisecond is plenty.
    constexpr size_t kBlock = 44;
    // Phase is accumulated sample by sample, not computed from the time, so a change of pitch
    // alters the slope of the saw without making it jump.
    Samples s(Synth::Frames(seconds));
    float phase = 0.0f;
    float step = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i % kBlock == 0) {
            const float t = static_cast<float>(i) / Synth::kRate;
            // `step` is cycles per sample. The two wobbles add up to at most 12%, so a 200 Hz
            // voice stays between 176 and 224 Hz. They do not make whole cycles over the loop;
            // Voices relies on the silence from Syllables to hide that.
            step = hertz / Synth::kRate *
                   (1.0f + 0.08f * std::sin(kTwoPi * 0.7f * t + drift) +
                    0.04f * std::sin(kTwoPi * 2.3f * t + 2.0f * drift));
        }
        s[i] = 2.0f * phase - 1.0f;
        phase += step;
        // Keeps the phase in 0 to 1, so the saw stays within -1 to 1 and precision does not fade
        // as the sound goes on.
        phase -= std::floor(phase);
    }
    return s;
}

// When one talker speaks: syllables in runs, with breaths between phrases; quiet at the loop's join.
std::vector<float> Syllables(Synth& synth) {
    std::vector<float> envelope(Synth::Frames(kLoop), 0.0f);
    float t = synth.Uniform(0.1f, 0.8f);
    // The last syllable starts before 7.5 s and lasts at most 0.25 s, so the envelope is zero from
    // 7.75 s to the end, and for at least the first 0.1 s. Loosening either limit would expose the
    // unmatched ends of the buzz.
    while (t < kLoop - 0.5f) {
        const float syllable = synth.Uniform(0.09f, 0.25f);
        const float loudness = synth.Uniform(0.5f, 1.0f);
        const size_t from = Synth::Frames(t);
        const size_t length = Synth::Frames(syllable);
        for (size_t i = 0; i < length && from + i < envelope.size(); ++i) {
            envelope[from + i] = loudness * Hump(static_cast<float>(i) / Synth::kRate, syllable);
        }
        t += syllable + synth.Uniform(0.03f, 0.12f);
        // After about one syllable in seven the talker pauses for a further 0.4 to 1.2 s.
        if (synth.Uniform(0.0f, 1.0f) < 0.15f) {
            t += synth.Uniform(0.4f, 1.2f);
        }
    }
    return envelope;
}

// Talk heard from across a street: buzzes shaped by two vowel resonances, chopped into syllables.
Samples Voices(uint32_t seed, int talkers) {
    Synth synth(seed);
    Samples crowd = Bed();
    for (int i = 0; i < talkers; ++i) {
        Samples source = Glottis(kLoop, synth.Uniform(95.0f, 230.0f), synth.Uniform(0.0f, kTwoPi));
        Synth::MixInto(source, synth.Noise(kLoop), 0.0f, 0.15f);  // breath
        // Copied before the first filter, because both resonances must be cut from the same raw
        // buzz; one after the other they would leave little of either.
        Samples second = source;
        Synth::Filter(source, Band::Pass, synth.Uniform(450.0f, 750.0f), 4.0f);
        Synth::Filter(second, Band::Pass, synth.Uniform(1100.0f, 1700.0f), 5.0f);
        Synth::MixInto(source, second, 0.0f, 0.5f);
        // Has the same length as `source`, both being kLoop long, so the loop below can index the
        // two together.
        const std::vector<float> envelope = Syllables(synth);
        for (size_t k = 0; k < source.size(); ++k) {
            source[k] *= envelope[k];
        }
        // Levelled after the chopping, so a talker with many pauses counts as much as a steady one
        // before the random weight is applied.
        Synth::NormaliseRms(source, 1.0f);
        Synth::MixInto(crowd, source, 0.0f, synth.Uniform(0.5f, 1.0f));
    }
    Synth::Filter(crowd, Band::Low, 2500.0f, kFlat, true);
    return AtUnitLevel(std::move(crowd));
}

// Gull cries: runs of falling "kee-ow" calls with a quick flutter.
Samples Gulls(uint32_t seed, int calls) {
    Synth synth(seed);
    Samples layer = Bed();
    for (int i = 0; i < calls; ++i) {
        float at = synth.Uniform(0.0f, kLoop);
        // Gives 2, 3 or 4 notes, since the cast drops the fraction.
        const int notes = 2 + static_cast<int>(synth.Uniform(0.0f, 2.99f));
        for (int n = 0; n < notes; ++n) {
            const float seconds = synth.Uniform(0.16f, 0.28f);
            const float top = synth.Uniform(1600.0f, 2200.0f);
            Samples cry = Synth::Sweep(seconds, top, top * 0.62f);
            // A quiet overtone an octave up that falls by the same ratio: 2 times 0.62 is 1.24.
            Synth::MixInto(cry, Synth::Sweep(seconds, top * 2.0f, top * 1.24f), 0.0f, 0.2f);
            Synth::Shape(cry, [](float t) { return 0.8f - 0.2f * std::sin(kTwoPi * 28.0f * t); });
            Synth::AttackDecay(cry, 0.02f, 6.0f);
            Synth::FadeOut(cry, 0.03f);
            Synth::MixLooped(layer, cry, at, synth.Uniform(0.6f, 1.0f));
            // Can run beyond the loop's end within a run of cries; MixLooped brings those notes
            // round to the start.
            at += seconds + synth.Uniform(0.05f, 0.15f);
        }
    }
    return AtUnitLevel(std::move(layer));
}

// Water lapping at a quay or a pier: a low wash rising and falling, with the odd splash.
Samples Water(uint32_t seed) {
    Synth synth(seed);
    Samples wash = LoopedNoise(synth, Band::Low, 500.0f);
    Synth::Filter(wash, Band::High, 60.0f, kFlat, true);
    // The weights add up to 1, so the level stays between 0.3 and 1. With 2, 3 and 5 cycles the
    // pattern of lapping repeats only once a loop.
    Synth::Shape(wash, [](float t) {
        return 0.3f + 0.7f * (0.5f * Swell(t, 2, 0.0f) + 0.3f * Swell(t, 3, 1.3f) + 0.2f * Swell(t, 5, 2.1f));
    });
    // Done before the splashes are added, so their level of 1.2 is measured against a wash at 1.
    Synth::NormaliseRms(wash, 1.0f);
    for (int i = 0; i < 10; ++i) {
        Samples splash = synth.Noise(synth.Uniform(0.08f, 0.25f));
        Synth::Filter(splash, Band::Pass, synth.Uniform(500.0f, 1100.0f), 1.2f);
        Synth::AttackDecay(splash, 0.01f, 18.0f);
        Synth::NormaliseRms(splash, 1.2f);
        Synth::MixLooped(wash, splash, synth.Uniform(0.0f, kLoop), synth.Uniform(0.5f, 1.0f));
    }
    return AtUnitLevel(std::move(wash));
}

// Wind in gusts: a moaning band that rises with each gust, a rumble under it and, when
// `whistle` is set, the singing of cables and rails.
Samples Wind(uint32_t seed, float whistle) {
    Synth synth(seed);
    // Ranges from 0.25 to 1, so the wind never drops out. The same curve drives both pitch and
    // loudness, which makes the moan climb as the gust strengthens.
    auto gust = [](float t) { return 0.25f + 0.75f * (0.6f * Swell(t, 1, 0.4f) + 0.4f * Swell(t, 3, 2.0f)); };
    Samples air = synth.Noise(kLoop);
    // The centre of the band moves between about 360 and 700 Hz with the gust.
    Synth::SweptBandPass(
        air, [&](float t) { return 250.0f + 450.0f * gust(t); }, 1.2f, true);
    Synth::Shape(air, gust);
    Synth::NormaliseRms(air, 1.0f);
    Samples rumble = LoopedNoise(synth, Band::Low, 80.0f);
    Synth::Shape(rumble, gust);
    Synth::NormaliseRms(rumble, 0.6f);
    Synth::MixInto(air, rumble);
    // At 0 the cable is skipped altogether; otherwise `whistle` is its level against the air at 1.
    // Its much higher q, 14 against 1.2, is what turns noise into a near-tone.
    if (whistle > 0.0f) {
        Samples cable = synth.Noise(kLoop);
        Synth::SweptBandPass(
            cable, [&](float t) { return 700.0f + 220.0f * gust(t); }, 14.0f, true);
        Synth::Shape(cable, gust);
        Synth::NormaliseRms(cable, whistle);
        Synth::MixInto(air, cable);
    }
    return AtUnitLevel(std::move(air));
}

// A stadium crowd: a roar that swells into a cheer once a loop, talk under it, clapping in the cheer.
Samples Crowd(uint32_t seed) {
    Synth synth(seed);
    Samples roar = LoopedNoise(synth, Band::Pass, 650.0f, 0.7f);
    Synth::Filter(roar, Band::Low, 1800.0f, kFlat, true);
    // The cheer runs from 2.5 to 6 s and peaks at 4.25 s, over a floor of 0.45 that keeps the roar
    // going between cheers.
    Synth::Shape(roar,
                 [](float t) { return 0.45f + 1.1f * Hump(t - 2.5f, 3.5f) + 0.1f * Swell(t, 4, 0.0f); });
    Synth::NormaliseRms(roar, 1.0f);
    Synth::MixInto(roar, Voices(seed + 1, 10), 0.0f, 0.8f);
    for (int i = 0; i < 70; ++i) {
        Samples clap = synth.Noise(0.015f);
        Synth::Filter(clap, Band::Pass, synth.Uniform(1000.0f, 1600.0f), 1.5f);
        Synth::AttackDecay(clap, 0.0005f, 300.0f);
        Synth::NormaliseRms(clap, 2.0f);
        // Claps start between 3 and 6 s, inside the cheer; move the hump above and this range must
        // move too.
        Synth::MixLooped(roar, clap, synth.Uniform(3.0f, 6.0f), synth.Uniform(0.3f, 0.7f));
    }
    return AtUnitLevel(std::move(roar));
}

// Rain on streets and roofs: a soft wash, drops ticking on hard things, gutters running.
Samples RainFall(uint32_t seed) {
    Synth synth(seed);
    Samples wash = LoopedNoise(synth, Band::Pass, 900.0f, 0.5f);
    Synth::Filter(wash, Band::Low, 2800.0f, kFlat, true);
    // The second pass steepens the cut above 2800 Hz, which keeps the rain from hissing.
    Synth::Filter(wash, Band::Low, 2800.0f, kFlat, true);
    Synth::NormaliseRms(wash, 1.0f);
    // 1800 drops in 8 s is about 225 a second, dense enough to blur into texture while the random
    // gains let a few stand out.
    for (int i = 0; i < 1800; ++i) {
        Samples drop = Synth::Ring(0.012f, synth.Uniform(900.0f, 2600.0f), 400.0f);
        Synth::MixLooped(wash, drop, synth.Uniform(0.0f, kLoop), synth.Uniform(0.05f, 0.25f));
    }
    Samples gutter = LoopedNoise(synth, Band::Low, 250.0f);
    Synth::NormaliseRms(gutter, 0.5f);
    Synth::MixInto(wash, gutter);
    return AtUnitLevel(std::move(wash));
}

Samples Thunder(uint32_t seed) {
    Synth synth(seed);
    Samples rumble = LoopedNoise(synth, Band::Low, 70.0f);
    Synth::Filter(rumble, Band::Low, 70.0f, kFlat, true);
    // One roll a loop, from 1 to 5 s, over a faint floor of 0.1. The 16-cycle swell makes it throb
    // twice a second by up to 30%.
    Synth::Shape(rumble,
                 [](float t) { return 0.1f + Hump(t - 1.0f, 4.0f) * (1.0f + 0.3f * Swell(t, 16, 0.0f)); });
    return AtUnitLevel(std::move(rumble));
}

// A diesel idling on the site: a low chugging tone and its rattle.
Samples Diesel(uint32_t seed) {
    Synth synth(seed);
    // 24 and 48 Hz make 192 and 384 whole cycles in the loop, so both saws meet themselves at the
    // join.
    Samples engine = Synth::Saw(kLoop, 24.0f);
    Synth::MixInto(engine, Synth::Saw(kLoop, 48.0f), 0.0f, 0.5f);
    Synth::Filter(engine, Band::Low, 300.0f, kFlat, true);
    Synth::NormaliseRms(engine, 1.0f);
    Samples rattle = LoopedNoise(synth, Band::Low, 150.0f);
    Synth::NormaliseRms(rattle, 0.4f);
    Synth::MixInto(engine, rattle);
    Synth::Shape(engine, [](float t) { return 0.8f + 0.2f * Swell(t, 4, 0.0f); });
    return AtUnitLevel(std::move(engine));
}

// Hammer blows on steel, in runs, and a reversing vehicle's beeper.
Samples Hammering(uint32_t seed) {
    Synth synth(seed);
    Samples layer = Bed();
    for (float run : {0.6f, 4.4f}) {
        for (int blow = 0; blow < 5; ++blow) {
            // The three rings are not whole multiples of each other (1310 is about 1.6 times 820),
            // so they clang instead of forming one note.
            Samples clank = Synth::Ring(0.25f, 820.0f, 28.0f);
            Synth::MixInto(clank, Synth::Ring(0.25f, 1310.0f, 32.0f), 0.0f, 0.7f);
            Synth::MixInto(clank, Synth::Ring(0.25f, 2140.0f, 40.0f), 0.0f, 0.4f);
            Samples strike = synth.Noise(0.01f);
            Synth::Filter(strike, Band::Pass, 1500.0f, 1.0f);
            Synth::MixInto(clank, strike, 0.0f, 0.5f);
            // Blows fall every 0.42 s, so the first run's last one lands at 2.28 s, just after the
            // beeper starts at 2.2 s.
            Synth::MixLooped(layer, clank, run + 0.42f * static_cast<float>(blow), synth.Uniform(0.7f, 1.0f));
        }
    }
    for (int beep = 0; beep < 5; ++beep) {
        Samples tone = Synth::Sine(0.35f, 1040.0f);
        Synth::AttackDecay(tone, 0.005f, 1.0f);
        Synth::FadeOut(tone, 0.02f);
        Synth::MixLooped(layer, tone, 2.2f + 0.7f * static_cast<float>(beep), 0.25f);
    }
    return AtUnitLevel(std::move(layer));
}

// Nothing here is random. Odd chirps come 0.05 s late, so gaps alternate between 0.38 and 0.28 s;
// the last starts at 7.64 s and ends before the loop does.
Samples Crickets() {
    Samples layer = Bed();
    for (int chirp = 0; chirp < 24; ++chirp) {
        Samples c = Synth::Sine(0.04f, 4200.0f + 60.0f * static_cast<float>(chirp % 3));
        Synth::AttackDecay(c, 0.004f, 60.0f);
        Synth::MixLooped(layer, c, 0.33f * static_cast<float>(chirp) + 0.05f * static_cast<float>(chirp % 2));
    }
    return AtUnitLevel(std::move(layer));
}

// A dog a few streets away, barking twice, twice.
Samples Dog(uint32_t seed) {
    Synth synth(seed);
    Samples layer = Bed();
    for (float at : {1.7f, 1.95f, 6.1f, 6.32f}) {
        Samples bark = Synth::Saw(0.14f, synth.Uniform(300.0f, 360.0f));
        Synth::Filter(bark, Band::Pass, 800.0f, 2.0f);
        Samples rasp = synth.Noise(0.14f);
        Synth::Filter(rasp, Band::Pass, 1200.0f, 1.0f);
        Synth::MixInto(bark, rasp, 0.0f, 0.3f);
        Synth::AttackDecay(bark, 0.006f, 20.0f);
        // Comes after the rasp is mixed in, so buzz and noise are dulled together.
        Synth::Filter(bark, Band::Low, 1500.0f);
        Synth::MixLooped(layer, bark, at);
    }
    return AtUnitLevel(std::move(layer));
}

Samples Birds(uint32_t seed, int trills) {
    Synth synth(seed);
    Samples layer = Bed();
    for (int i = 0; i < trills; ++i) {
        float at = synth.Uniform(0.0f, kLoop);
        // Gives 3 to 6 chirps, all from the same starting pitch, each rising by 1.4: 2800 to 3920
        // Hz.
        const int chirps = 3 + static_cast<int>(synth.Uniform(0.0f, 3.99f));
        const float low = synth.Uniform(2500.0f, 3000.0f);
        for (int c = 0; c < chirps; ++c) {
            const float seconds = synth.Uniform(0.05f, 0.08f);
            Samples chirp = Synth::Sweep(seconds, low, low * 1.4f);
            Synth::AttackDecay(chirp, 0.005f, 30.0f);
            Synth::MixLooped(layer, chirp, at);
            at += seconds + 0.04f;
        }
    }
    return AtUnitLevel(std::move(layer));
}

// A ship's horn across the water: a low, slow chord.
Samples ShipHorn() {
    constexpr float kSeconds = 2.8f;
    Samples horn = Synth::Saw(kSeconds, 73.0f);
    Synth::MixInto(horn, Synth::Saw(kSeconds, 110.0f), 0.0f, 0.6f);
    Synth::Filter(horn, Band::Low, 500.0f);
    // Rises over 0.3 s, holds, then falls to zero over the last 0.6 s: at 2.5 s the level is 0.5.
    // The clamp stops the fall from going below zero or the hold above 1.
    Synth::Shape(horn, [](float t) {
        return std::min(1.0f, t / 0.3f) * std::clamp((kSeconds - t) / 0.6f, 0.0f, 1.0f);
    });
    Samples layer = Bed();
    Synth::MixLooped(layer, horn, 2.0f);
    return AtUnitLevel(std::move(layer));
}

// One line of a recipe: a sound already at unit level and its weight in the mix.
struct Layer {
    Samples sound;
    float gain;
};

// The sum is not levelled again, so loudness follows the gains: unrelated layers add roughly as
// the root of their squares, about 1.34 for Street and 0.65 for Night. Samples can go beyond 1.
Samples Mix(std::initializer_list<Layer> layers) {
    Samples bed = Bed();
    for (const Layer& layer : layers) {
        Synth::MixInto(bed, layer.sound, 0.0f, layer.gain);
    }
    // Holds the result to exactly one loop, whatever length the layers have.
    bed.resize(Synth::Frames(kLoop));
    return bed;
}

}  // namespace

// The four layers have different seeds, so their noise is unrelated; the same seed twice would
// make layers partly move as one.
Samples AmbienceSynth::Street() {
    return Mix({{TrafficHum(101), 1.0f},
                {PassingVehicles(102, 4, 1.0f), 0.8f},
                {Voices(103, 5), 0.3f},
                {Horns(104, 2), 0.25f}});
}

// The same kinds of layer as the street with the balance turned round: fourteen talkers lead and
// traffic drops to 0.3.
Samples AmbienceSynth::Market() {
    return Mix({{Voices(111, 14), 1.0f},
                {TrafficHum(112), 0.3f},
                {PassingVehicles(113, 1, 1.0f), 0.3f},
                {Horns(114, 1), 0.12f}});
}

Samples AmbienceSynth::Harbour() {
    return Mix({{Water(121), 1.0f},
                {Gulls(122, 4), 0.35f},
                {ShipHorn(), 0.3f},
                {Wind(123, 0.0f), 0.35f},
                {TrafficHum(124), 0.15f}});
}

// Asks for whistling wind and for vehicles of size 2, the longer, lower lorries.
Samples AmbienceSynth::Bridge() {
    return Mix({{Wind(131, 0.35f), 1.0f},
                {Water(132), 0.45f},
                {TrafficHum(133), 0.5f},
                {PassingVehicles(134, 2, 2.0f), 0.6f}});
}

Samples AmbienceSynth::BuildingSite() {
    return Mix(
        {{Diesel(141), 0.8f}, {Hammering(142), 0.6f}, {TrafficHum(143), 0.4f}, {Voices(144, 3), 0.2f}});
}

// Crowd already mixes in its own ten talkers, so no separate voice layer is needed.
Samples AmbienceSynth::Stadium() {
    return Mix({{Crowd(151), 1.0f}, {TrafficHum(152), 0.3f}, {PassingVehicles(153, 1, 1.0f), 0.2f}});
}

// No layer reaches a gain of 1, which keeps this loop well below the daytime streets; raising one
// gain changes that balance as well as the mix.
Samples AmbienceSynth::Night() {
    return Mix({{TrafficHum(161), 0.35f},
                {Crickets(), 0.25f},
                {Dog(162), 0.2f},
                {PassingVehicles(163, 1, 1.0f), 0.4f},
                {Wind(164, 0.0f), 0.2f}});
}

// Thunder is part of the loop, so the same roll returns every eight seconds.
Samples AmbienceSynth::Rain() {
    return Mix({{RainFall(171), 1.0f},
                {TrafficHum(172), 0.3f},
                {PassingVehicles(173, 2, 1.0f), 0.4f},
                {Thunder(174), 0.5f}});
}

Samples AmbienceSynth::Field() {
    return Mix({{Wind(181, 0.0f), 0.7f}, {Birds(182, 5), 0.3f}, {TrafficHum(183), 0.2f}});
}

}  // namespace content
