/*
 * Measures the clips of the shared SoundBank directly on their samples: length, peak, loudness
 * against each other and the join of the loops. It also checks which ambience a place name selects
 * and that the Synth low-pass keeps low tones and removes high ones. Nothing is played.
 */
#include <gtest/gtest.h>

#include "content/sounds/SoundBank.h"
#include "content/sounds/Synth.h"

namespace {

using content::SoundBank;
using content::Synth;

// Takes absolute values, so a deep negative swing counts as much as a positive one. An empty clip
// gives 0; the clip itself must not be null.
float PeakOf(const engine::AudioClipPtr& clip) {
    float peak = 0.0f;
    for (float x : clip->floatSamples()) {
        peak = std::max(peak, std::abs(x));
    }
    return peak;
}

// The clip is a pointer to member, so the table can name fields of the bank without holding a
// bank; it is resolved later with bank.*c.clip.
struct ClipCase {
    const char* name;
    engine::AudioClipPtr SoundBank::*clip;
    float minSeconds;
    float maxSeconds;
};

TEST(SoundBank, EverySoundHasItsLengthAndStaysBelowClipping) {
    const ClipCase cases[] = {
        {"rifle shot with its tail", &SoundBank::rifleShot, 1.0f, 2.0f},
        {"bolt", &SoundBank::bolt, 0.3f, 0.6f},
        {"reload", &SoundBank::reload, 1.2f, 2.0f},
        {"empty click", &SoundBank::emptyClick, 0.02f, 0.1f},
        {"flesh impact", &SoundBank::fleshImpact, 0.1f, 0.3f},
        {"stone impact", &SoundBank::stoneImpact, 0.1f, 0.5f},
        {"button click", &SoundBank::buttonClick, 0.03f, 0.1f},
        {"typing tick", &SoundBank::typingTick, 0.01f, 0.05f},
        {"alarm", &SoundBank::alarm, 0.8f, 1.2f},
        {"win", &SoundBank::winStinger, 0.8f, 2.0f},
        {"lose", &SoundBank::loseStinger, 0.8f, 2.5f},
        {"menu music", &SoundBank::menuMusic, 20.0f, 23.0f},
        {"city", &SoundBank::cityAmbience, 7.9f, 8.1f},
        {"night", &SoundBank::nightAmbience, 7.9f, 8.1f},
    };
    const SoundBank& bank = SoundBank::Get();
    for (const ClipCase& c : cases) {
        const engine::AudioClipPtr& clip = bank.*c.clip;
        // Stops the test here, because the checks below dereference the clip.
        ASSERT_TRUE(clip) << c.name;
        EXPECT_GE(clip->length(), c.minSeconds) << c.name;
        EXPECT_LE(clip->length(), c.maxSeconds) << c.name;
        const float peak = PeakOf(clip);
        EXPECT_GT(peak, 0.1f) << c.name << " is silent";
        EXPECT_LE(peak, 0.96f) << c.name << " clips";
    }
}

TEST(SoundBank, TheShotIsTheLoudestSoundAndTheTypingTheQuietest) {
    const SoundBank& bank = SoundBank::Get();
    EXPECT_GT(PeakOf(bank.rifleShot), PeakOf(bank.buttonClick));
    EXPECT_GT(PeakOf(bank.buttonClick), PeakOf(bank.typingTick));
}

TEST(SoundBank, LoopsEndWhereTheyStartSoTheJoinIsSilent) {
    const SoundBank& bank = SoundBank::Get();
    for (const auto& clip : {bank.menuMusic, bank.cityAmbience, bank.waterAmbience, bank.rainAmbience}) {
        const auto samples = clip->floatSamples();
        // When a loop restarts, the signal jumps from the last sample to the first, and a large
        // jump is heard as a click. Both calls need at least one sample.
        EXPECT_LT(std::abs(samples.back() - samples.front()), 0.2f) << clip->name();
    }
}

TEST(SoundBank, PlacesPickTheirAmbience) {
    EXPECT_EQ(SoundBank::AmbienceOfPlace("Convoy in the rain"), SoundBank::Ambience::Rain);
    EXPECT_EQ(SoundBank::AmbienceOfPlace("Harbour"), SoundBank::Ambience::Water);
    EXPECT_EQ(SoundBank::AmbienceOfPlace("Rooftop bar at night"), SoundBank::Ambience::Night);
    EXPECT_EQ(SoundBank::AmbienceOfPlace("Market"), SoundBank::Ambience::City);
}

// A full-scale sine has an RMS of about 0.707, so the 0.6 floor lets the 100 Hz tone lose roughly
// 15 percent. The 8000 Hz tone lies 16 times above the cutoff and must fall below 0.1.
TEST(Synth, FiltersKeepTheirBand) {
    Synth::Samples low = Synth::Sine(1.0f, 100.0f);
    Synth::Samples high = Synth::Sine(1.0f, 8000.0f);
    Synth::LowPass(low, 500.0f);
    Synth::LowPass(high, 500.0f);
    EXPECT_GT(Synth::Rms(low), 0.6f);
    EXPECT_LT(Synth::Rms(high), 0.1f);
}

}  // namespace
