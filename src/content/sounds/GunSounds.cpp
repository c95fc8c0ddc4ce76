#include "content/sounds/GunSounds.h"

#include <cmath>

namespace content {
namespace {

using Samples = Synth::Samples;
using Band = Synth::Band;

// The report at the muzzle: most of its energy is the low boom of the first tenth of a second.
Samples Report(Synth& synth) {
    Samples crack = synth.Noise(0.012f);
    Synth::Filter(crack, Band::High, 2000.0f);
    Synth::AttackDecay(crack, 0.0002f, 400.0f);
    Samples boom = synth.Noise(0.25f);
    Synth::Filter(boom, Band::Low, 650.0f);
    Synth::Filter(boom, Band::High, 70.0f);
    Synth::AttackDecay(boom, 0.001f, 22.0f);
    Synth::Normalise(boom, 1.0f);
    Samples thump = Synth::Sweep(0.3f, 130.0f, 48.0f);
    Synth::AttackDecay(thump, 0.001f, 16.0f);
    Samples report;
    Synth::MixInto(report, crack, 0.0f, 0.45f);
    Synth::MixInto(report, boom, 0.0f, 1.0f);
    Synth::MixInto(report, thump, 0.0f, 0.8f);
    return report;
}

}  // namespace

Samples GunSounds::ShotInStreets() {
    Synth synth(11);
    Samples shot = Report(synth);
    // Slap-back: the facades across the street send it back, duller each time.
    Samples echo = shot;
    Synth::Filter(echo, Band::Low, 1200.0f);
    Synth::MixInto(shot, echo, 0.115f, 0.65f);
    Synth::MixInto(shot, echo, 0.19f, 0.35f);
    Synth::MixInto(shot, echo, 0.31f, 0.2f);
    // Then the street rings down.
    Samples tail = synth.Noise(1.2f);
    Synth::Filter(tail, Band::Low, 900.0f);
    Synth::Filter(tail, Band::High, 80.0f);
    Synth::AttackDecay(tail, 0.03f, 5.5f);
    Synth::MixInto(shot, tail, 0.1f, 0.12f);
    return shot;
}

Samples GunSounds::ShotInTheOpen() {
    Synth synth(12);
    Samples shot = Report(synth);
    // Nothing near to answer: the report rolls away over the ground and far-off slopes.
    Samples roll = synth.Noise(2.2f);
    Synth::Filter(roll, Band::Low, 450.0f);
    Synth::Filter(roll, Band::Low, 450.0f);
    Synth::Filter(roll, Band::High, 50.0f);
    Synth::AttackDecay(roll, 0.005f, 2.0f);
    Synth::Normalise(roll, 1.0f);
    Synth::MixInto(shot, roll, 0.0f, 0.4f);
    return shot;
}

Samples GunSounds::FleshHit() {
    Synth synth(91);
    Samples hit = Synth::Sweep(0.2f, 95.0f, 55.0f);
    Synth::AttackDecay(hit, 0.002f, 28.0f);
    Samples body = synth.Noise(0.18f);
    Synth::Filter(body, Band::Low, 320.0f);
    Synth::AttackDecay(body, 0.002f, 30.0f);
    Synth::Normalise(body, 1.0f);
    Synth::MixInto(hit, body, 0.0f, 0.8f);
    Samples slap = synth.Noise(0.05f);
    Synth::Filter(slap, Band::Pass, 700.0f, 1.2f);
    Synth::AttackDecay(slap, 0.0005f, 70.0f);
    Synth::Normalise(slap, 1.0f);
    Synth::MixInto(hit, slap, 0.0f, 0.3f);
    return hit;
}

Samples GunSounds::StoneHit() {
    Synth synth(92);
    Samples hit = synth.Noise(0.02f);
    Synth::Filter(hit, Band::High, 1500.0f);
    Synth::AttackDecay(hit, 0.0002f, 220.0f);
    Synth::Normalise(hit, 1.0f);
    // Grit and chips falling away from the hole.
    Samples grit = synth.Noise(0.2f);
    Synth::Filter(grit, Band::Pass, 3200.0f, 0.8f);
    Synth::AttackDecay(grit, 0.002f, 30.0f);
    Synth::Normalise(grit, 1.0f);
    Synth::MixInto(hit, grit, 0.0f, 0.6f);
    for (int chip = 0; chip < 10; ++chip) {
        Samples click = synth.Noise(0.003f);
        Synth::Filter(click, Band::High, 2500.0f);
        const float at = synth.Uniform(0.05f, 0.3f);
        Synth::MixInto(hit, click, at, 0.2f * (1.0f - at));
    }
    Samples dust = synth.Noise(0.1f);
    Synth::Filter(dust, Band::Low, 400.0f);
    Synth::AttackDecay(dust, 0.001f, 40.0f);
    Synth::Normalise(dust, 1.0f);
    Synth::MixInto(hit, dust, 0.0f, 0.25f);
    return hit;
}

Samples GunSounds::MetalHit() {
    Synth synth(93);
    // A plate's partials are not a harmonic series: that is what makes it clang, not sing.
    const struct {
        float hertz, decay, gain;
    } partials[] = {
        {1130.0f, 5.0f, 1.0f}, {1790.0f, 6.0f, 0.7f}, {2650.0f, 9.0f, 0.5f}, {3870.0f, 14.0f, 0.3f}};
    Samples hit;
    for (const auto& p : partials) {
        Synth::MixInto(hit, Synth::Ring(1.0f, p.hertz, p.decay), 0.0f, p.gain);
    }
    Samples strike = synth.Noise(0.006f);
    Synth::Filter(strike, Band::High, 2000.0f);
    Synth::MixInto(hit, strike, 0.0f, 0.6f);
    // The bullet glancing off.
    Samples whine = Synth::Sweep(0.35f, 3400.0f, 1700.0f);
    Synth::AttackDecay(whine, 0.01f, 8.0f);
    Synth::MixInto(hit, whine, 0.03f, 0.25f);
    return hit;
}

}  // namespace content
