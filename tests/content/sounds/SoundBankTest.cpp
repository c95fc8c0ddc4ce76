// The bank's sounds are judged by their spectra and envelopes, not by ear: band energies
// from a plain FFT of the samples, and loudness over time in short windows.
#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/sounds/SoundBank.h"
#include "content/sounds/Synth.h"
#include "missions/MissionCatalog.h"

namespace {

using content::SoundBank;
using content::Synth;
using Ambience = SoundBank::Ambience;

// Measures the bank's clips as plain sample arrays. Seconds cuts a stretch of time out of a clip,
// Spectrum turns samples into energy per frequency, and Rms, PeakOf and Envelope give loudness.
// The SoundBank tests then check lengths, levels, loop joins and tone, largely as ratios, so that
// overall volume does not decide the result. They also check how surfaces, place names and shipped
// missions lead to clips, and the last test tries the Synth filters on pure tones.
constexpr float kRate = Synth::kRate;

// Energy per frequency bin, summed over consecutive 8192-sample frames (the last padded).
class Spectrum {
  public:
    // Must stay a power of two, because Fft halves its input down to single samples. A longer
    // frame gives narrower bins, each kRate / 8192 wide.
    static constexpr size_t kFrame = 8192;

    // Only kFrame / 2 + 1 bins are kept: for real samples the upper half of the transform mirrors
    // the lower and adds nothing.
    explicit Spectrum(std::span<const float> samples) : power_(kFrame / 2 + 1, 0.0) {
        for (size_t start = 0; start < samples.size(); start += kFrame) {
            // The vector starts as zeros, which is what pads a last frame shorter than kFrame.
            std::vector<std::complex<double>> frame(kFrame);
            for (size_t i = 0; i < kFrame && start + i < samples.size(); ++i) {
                frame[i] = samples[start + i];
            }
            Fft(frame);
            for (size_t bin = 0; bin < power_.size(); ++bin) {
                // std::norm is the squared magnitude, so frames add up as energy and their phases
                // cannot cancel each other.
                power_[bin] += std::norm(frame[bin]);
            }
        }
    }

    double Energy(float fromHz, float toHz) const {
        double sum = 0.0;
        for (size_t bin = 0; bin < power_.size(); ++bin) {
            const float hz = static_cast<float>(bin) * kRate / static_cast<float>(kFrame);
            // The lower edge counts and the upper does not, so bands that touch never count a bin
            // twice.
            if (hz >= fromHz && hz < toHz) {
                sum += power_[bin];
            }
        }
        return sum;
    }
    // The bins end at half the sample rate, so an upper limit of kRate takes in all of them.
    double Total() const { return Energy(0.0f, kRate); }
    // Divides by the total, so the samples must hold some sound; silence would give 0 / 0.
    double Share(float fromHz, float toHz) const { return Energy(fromHz, toHz) / Total(); }

    // Level of each octave band from 44 Hz up, in dB against the whole.
    std::vector<double> OctaveProfile() const {
        std::vector<double> levels;
        // Bands run 44 to 88 Hz, 88 to 176 Hz and so on while the lower edge is under half the
        // rate. Their number depends on kRate alone, so profiles of different clips line up band
        // by band.
        for (float low = 44.0f; low < kRate / 2.0f; low *= 2.0f) {
            // The small term keeps the logarithm finite for an empty band, which then reads -120
            // dB.
            levels.push_back(10.0 * std::log10(Energy(low, low * 2.0f) / Total() + 1e-12));
        }
        return levels;
    }

  private:
    // Transforms in place, with no recursion: first the samples are put in bit-reversed order,
    // then ever longer transforms are merged from pairs of shorter ones. The size must be a power
    // of two.
    static void Fft(std::vector<std::complex<double>>& a) {
        const size_t n = a.size();
        // Here j follows i with its bits reversed, by adding one from the top bit down and
        // carrying to the right. With n = 8, i = 1, 2, 3, 4 gives j = 4, 2, 6, 1.
        for (size_t i = 1, j = 0; i < n; ++i) {
            size_t bit = n >> 1;
            for (; j & bit; bit >>= 1) {
                j ^= bit;
            }
            j ^= bit;
            // Swaps each pair once: 1 and 4 change places at i = 1, and are left alone at i = 4,
            // where a second swap would undo the first.
            if (i < j) {
                std::swap(a[i], a[j]);
            }
        }
        // Each pass joins neighbouring transforms of length / 2 into one of length, so 8192
        // samples take 13 passes.
        for (size_t length = 2; length <= n; length <<= 1) {
            const std::complex<double> step =
                std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(length));
            for (size_t i = 0; i < n; i += length) {
                std::complex<double> w = 1.0;
                for (size_t k = 0; k < length / 2; ++k) {
                    // Both values are copied out before either slot is written, since the sum and
                    // the difference each need the two old values.
                    const std::complex<double> u = a[i + k];
                    const std::complex<double> v = a[i + k + length / 2] * w;
                    a[i + k] = u + v;
                    a[i + k + length / 2] = u - v;
                    w *= step;
                }
            }
        }
    }

    std::vector<double> power_;
};

// Returns a view into the clip's own samples, not a copy. Both ends are clamped, so a window that
// runs past the clip is cut short and one wholly beyond it is empty. The window must not run
// backwards, as the length is an unsigned difference.
std::span<const float> Seconds(const engine::AudioClipPtr& clip, float from, float to) {
    const std::span<const float> all = clip->floatSamples();
    const size_t begin = std::min(all.size(), static_cast<size_t>(from * kRate));
    const size_t end = std::min(all.size(), static_cast<size_t>(to * kRate));
    return all.subspan(begin, end - begin);
}

double EnergyOf(std::span<const float> samples) {
    double sum = 0.0;
    for (float x : samples) {
        sum += static_cast<double>(x) * x;
    }
    return sum;
}

double Rms(std::span<const float> samples) {
    // An empty window counts as silence, which lets callers ask for a time after a clip has ended.
    return samples.empty() ? 0.0 : std::sqrt(EnergyOf(samples) / static_cast<double>(samples.size()));
}

float PeakOf(const engine::AudioClipPtr& clip) {
    float peak = 0.0f;
    for (float x : clip->floatSamples()) {
        peak = std::max(peak, std::abs(x));
    }
    return peak;
}

double Db(double ratio) {
    // The factor 10 is for ratios of energy, where ten times as much is 10 dB. Envelope works on
    // amplitudes and so uses 20.
    return 10.0 * std::log10(ratio);
}

std::vector<Ambience> AllAmbiences() {
    std::vector<Ambience> all;
    for (int i = 0; i < SoundBank::kAmbienceCount; ++i) {
        // Relies on the enum's values running from 0 to kAmbienceCount - 1 without gaps.
        all.push_back(static_cast<Ambience>(i));
    }
    return all;
}

struct ClipCase {
    const char* name;
    // A pointer to member, so the table can name a field and the test reads it from the bank
    // later.
    engine::AudioClipPtr SoundBank::*clip;
    float minSeconds;
    float maxSeconds;
};

TEST(SoundBank, EverySoundHasItsLengthAndStaysBelowClipping) {
    const ClipCase cases[] = {
        {"shot in streets", &SoundBank::rifleShot, 1.0f, 2.0f},
        {"shot in the open", &SoundBank::rifleShotOpen, 1.5f, 2.5f},
        {"bolt", &SoundBank::bolt, 0.3f, 0.6f},
        {"reload", &SoundBank::reload, 1.2f, 2.0f},
        {"empty click", &SoundBank::emptyClick, 0.02f, 0.1f},
        {"flesh impact", &SoundBank::fleshImpact, 0.1f, 0.3f},
        {"stone impact", &SoundBank::stoneImpact, 0.1f, 0.5f},
        {"metal impact", &SoundBank::metalImpact, 0.3f, 1.0f},
        {"button click", &SoundBank::buttonClick, 0.03f, 0.1f},
        {"typing tick", &SoundBank::typingTick, 0.01f, 0.05f},
        {"alarm", &SoundBank::alarm, 0.8f, 1.2f},
        {"win", &SoundBank::winStinger, 0.8f, 2.0f},
        {"lose", &SoundBank::loseStinger, 0.8f, 2.5f},
        {"menu music", &SoundBank::menuMusic, 20.0f, 23.0f},
    };
    const SoundBank& bank = SoundBank::Get();
    std::vector<std::pair<std::string, engine::AudioClipPtr>> clips;
    for (const ClipCase& c : cases) {
        ASSERT_TRUE(bank.*c.clip) << c.name;
        EXPECT_GE((bank.*c.clip)->length(), c.minSeconds) << c.name;
        EXPECT_LE((bank.*c.clip)->length(), c.maxSeconds) << c.name;
        clips.emplace_back(c.name, bank.*c.clip);
    }
    for (Ambience kind : AllAmbiences()) {
        const engine::AudioClipPtr& bed = bank.AmbienceFor(kind);
        ASSERT_TRUE(bed) << SoundBank::NameOf(kind);
        EXPECT_NEAR(bed->length(), 8.0f, 0.01f) << SoundBank::NameOf(kind);
        clips.emplace_back(SoundBank::NameOf(kind), bed);
    }
    for (const auto& [name, clip] : clips) {
        // Read before the samples are asked for, so that the comparison below can catch a length
        // that changes when they are made.
        const float declared = clip->length();
        EXPECT_EQ(clip->floatSamples().size(), static_cast<size_t>(clip->sampleCount())) << name;
        EXPECT_FLOAT_EQ(clip->length(), declared) << name << ": making the samples changed the length";
        const float peak = PeakOf(clip);
        EXPECT_GT(peak, 0.1f) << name << " is silent";
        // Full scale is 1.0, so this leaves a little headroom.
        EXPECT_LE(peak, 0.96f) << name << " clips";
    }
}

TEST(SoundBank, OneShotsDieAwayBeforeTheirEndInsteadOfBeingCut) {
    const SoundBank& bank = SoundBank::Get();
    for (const auto& clip : {bank.rifleShot, bank.rifleShotOpen, bank.bolt, bank.reload, bank.emptyClick,
                             bank.fleshImpact, bank.stoneImpact, bank.metalImpact, bank.buttonClick}) {
        const float end = clip->length();
        // Just before the last 10 ms, where the closing fade would hide a cut.
        const double tail = Rms(Seconds(clip, end - 0.04f, end - 0.01f));
        // The limit follows the clip's own peak: one that peaks at 0.5 must be under 0.015 here,
        // and a 0.5 s clip is measured from 0.46 to 0.49 s.
        EXPECT_LT(tail, 0.03 * PeakOf(clip)) << clip->name() << " is still sounding when it stops";
    }
}

TEST(SoundBank, TheShotIsTheLoudestSoundAndTheTypingTheQuietest) {
    const SoundBank& bank = SoundBank::Get();
    EXPECT_GT(PeakOf(bank.rifleShot), PeakOf(bank.buttonClick));
    EXPECT_GT(PeakOf(bank.buttonClick), PeakOf(bank.typingTick));
}

TEST(SoundBank, LoopsJoinWithoutAStep) {
    const SoundBank& bank = SoundBank::Get();
    std::vector<engine::AudioClipPtr> loops{bank.menuMusic};
    for (Ambience kind : AllAmbiences()) {
        loops.push_back(bank.AmbienceFor(kind));
    }
    for (const auto& clip : loops) {
        const auto s = clip->floatSamples();
        double steps = 0.0;
        for (size_t i = 1; i < s.size(); ++i) {
            steps += std::abs(s[i] - s[i - 1]);
        }
        // When a loop repeats, its last sample is followed by its first, so that jump is judged
        // against the average jump between neighbours. With an average of 0.01, a jump of up to
        // about 0.06 passes.
        const double typicalStep = steps / static_cast<double>(s.size() - 1);
        EXPECT_LT(std::abs(s.front() - s.back()), 6.0 * typicalStep + 1e-4) << clip->name();
    }
}

TEST(SoundBank, AmbienceIsARumbleAndAMurmurNotAHiss) {
    for (Ambience kind : AllAmbiences()) {
        const Spectrum spectrum(SoundBank::Get().AmbienceFor(kind)->floatSamples());
        SCOPED_TRACE(SoundBank::NameOf(kind));
        // 10 dB means at least ten times as much energy below 1 kHz as from 8 kHz up.
        EXPECT_GE(Db(spectrum.Energy(0.0f, 1000.0f) / spectrum.Energy(8000.0f, kRate)), 10.0);
        EXPECT_GT(spectrum.Share(0.0f, 2000.0f), 0.5) << "most of the energy sits below 2 kHz";
    }
}

TEST(SoundBank, NoTwoPlacesHaveTheSameBandProfile) {
    // Octave-band levels against each bed's own total: two places must part by at least
    // 3 dB in some octave, enough to hear, where two cuts of one noise part by a fraction of one.
    constexpr double kApartDb = 3.0;
    const std::vector<Ambience> all = AllAmbiences();
    std::vector<std::vector<double>> profiles;
    for (Ambience kind : all) {
        profiles.push_back(Spectrum(SoundBank::Get().AmbienceFor(kind)->floatSamples()).OctaveProfile());
    }
    for (size_t a = 0; a < all.size(); ++a) {
        // Starting at a + 1 compares each pair once and never a place with itself.
        for (size_t b = a + 1; b < all.size(); ++b) {
            double widest = 0.0;
            for (size_t band = 0; band < profiles[a].size(); ++band) {
                // One octave that differs enough is sufficient. Gaps of 0.5, 4 and 1 dB give 4,
                // and the pair passes.
                widest = std::max(widest, std::abs(profiles[a][band] - profiles[b][band]));
            }
            EXPECT_GE(widest, kApartDb) << SoundBank::NameOf(all[a]) << " and " << SoundBank::NameOf(all[b]);
        }
    }
}

TEST(SoundBank, TheShotHasALowBody) {
    for (const auto& shot : {SoundBank::Get().rifleShot, SoundBank::Get().rifleShotOpen}) {
        // Only the first 0.15 s is measured, so the long tail does not weigh on the share.
        const Spectrum firstMoments(Seconds(shot, 0.0f, 0.15f));
        EXPECT_GE(firstMoments.Share(80.0f, 800.0f), 0.5) << shot->name();
    }
}

// Loudness in 20 ms windows every 10 ms, in dB: long enough that noise does not flicker.
std::vector<double> Envelope(const engine::AudioClipPtr& clip, float from, float to) {
    std::vector<double> levels;
    for (float t = from; t < to; t += 0.01f) {
        // Neighbouring windows overlap by half. The small term turns pure silence into -180 dB
        // instead of minus infinity.
        levels.push_back(20.0 * std::log10(Rms(Seconds(clip, t, t + 0.02f)) + 1e-9));
    }
    return levels;
}

// How far the loudness climbs back above its lowest point so far: an echo is a climb.
double LargestClimb(const std::vector<double>& levels) {
    // Needs at least one level.
    double lowest = levels.front();
    double climb = 0.0;
    for (double level : levels) {
        // The low point is updated first, so a steady fall gives a climb of 0. Levels of -10, -30,
        // -18 and -25 dB give a low of -30 and a climb of 12.
        lowest = std::min(lowest, level);
        climb = std::max(climb, level - lowest);
    }
    return climb;
}

TEST(SoundBank, StreetsSlapTheShotBackAndOpenGroundLetsItRoll) {
    const SoundBank& bank = SoundBank::Get();
    // From just after the report's peak to where a facade's echo would have come back. A
    // slap-back lifts the loudness by 8 dB or more; a smooth roll only flickers by a few.
    EXPECT_GE(LargestClimb(Envelope(bank.rifleShot, 0.03f, 0.35f)), 8.0) << "no slap-back in the street";
    EXPECT_LT(LargestClimb(Envelope(bank.rifleShotOpen, 0.03f, 0.35f)), 5.0) << "an echo on open ground";
    // The open roll lasts: a second after the shot it is still clearly heard.
    const double late = Rms(Seconds(bank.rifleShotOpen, 1.0f, 1.1f));
    EXPECT_GT(late, 0.01 * PeakOf(bank.rifleShotOpen));
    // The street shot may be as short as 1 s; its window is then empty and counts as 0, so the
    // open shot need only be audible.
    EXPECT_GT(late, 2.0 * Rms(Seconds(bank.rifleShot, 1.0f, 1.1f)));
}

TEST(SoundBank, FleshStoneAndMetalSoundDifferent) {
    const SoundBank& bank = SoundBank::Get();
    const Spectrum flesh(bank.ImpactOn(SoundBank::Surface::Flesh)->floatSamples());
    const Spectrum stone(bank.ImpactOn(SoundBank::Surface::Stone)->floatSamples());
    const Spectrum metal(bank.ImpactOn(SoundBank::Surface::Metal)->floatSamples());
    // The bands differ by surface, so a clip wired to the wrong surface would tend to miss its
    // share.
    EXPECT_GT(flesh.Share(0.0f, 500.0f), 0.6) << "flesh is a dull thud";
    EXPECT_GT(stone.Share(1000.0f, kRate), 0.6) << "stone is a sharp crack and grit";
    EXPECT_GT(metal.Share(1000.0f, 5000.0f), 0.6);
    // Stone is over at once; metal rings on.
    const auto& stoneClip = bank.stoneImpact;
    const auto& metalClip = bank.metalImpact;
    // Stone must spend over four fifths of its energy in the first 0.1 s, while metal must still
    // hold 15 percent after 0.15 s. The metal window's end at 1 s is clamped to the clip.
    EXPECT_GT(EnergyOf(Seconds(stoneClip, 0.0f, 0.1f)), 0.8 * EnergyOf(stoneClip->floatSamples()));
    EXPECT_GT(EnergyOf(Seconds(metalClip, 0.15f, 1.0f)), 0.15 * EnergyOf(metalClip->floatSamples()));
    // Metal's energy stands in a few partials: the strongest bins hold far more than noise would.
    EXPECT_GT(metal.Energy(1100.0f, 1160.0f) + metal.Energy(1760.0f, 1820.0f), 0.4 * metal.Total());
}

TEST(SoundBank, SurfacesAndPlacesFindTheirClips) {
    const SoundBank& bank = SoundBank::Get();
    EXPECT_EQ(bank.ImpactOn(SoundBank::Surface::Flesh), bank.fleshImpact);
    EXPECT_EQ(bank.ImpactOn(SoundBank::Surface::Stone), bank.stoneImpact);
    EXPECT_EQ(bank.ImpactOn(SoundBank::Surface::Metal), bank.metalImpact);
    // Each row gives a mission's ambience name, the words of its place and the bed expected. The
    // words match with or without a capital, as in "Harbour pier" and "River bridge". "Bank
    // standoff" holds no telling word and ends at Street.
    const struct {
        const char* named;
        const char* place;
        Ambience expected;
    } cases[] = {
        {"harbour", "Quiet street at noon", Ambience::Harbour},  // the name wins over the words
        {"", "Convoy in the rain", Ambience::Rain},
        {"", "Harbour pier", Ambience::Harbour},
        {"", "River bridge", Ambience::Bridge},
        {"", "Rooftop bar at night", Ambience::Night},
        {"", "Stadium car park", Ambience::Stadium},
        {"seaside", "Bank standoff", Ambience::Street},  // an unknown name falls back to the words
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SoundBank::AmbienceOf(c.named, c.place), c.expected) << c.named << " / " << c.place;
    }
    for (Ambience kind : AllAmbiences()) {
        // Name and kind must lead back to each other, so two kinds sharing one name would fail
        // here.
        EXPECT_EQ(SoundBank::AmbienceNamed(SoundBank::NameOf(kind)), kind);
    }
}

TEST(SoundBank, EveryShippedMissionNamesAKnownAmbience) {
    for (const MissionEntry& entry : MissionCatalog::Shipped()->missions) {
        const std::string named = entry.environment.ambience;
        // A misspelt name would not stop a mission from getting a bed, since AmbienceOf falls back
        // to the words, so the name is checked by itself.
        EXPECT_TRUE(SoundBank::AmbienceNamed(named))
            << "mission " << entry.number << " names \"" << named << "\"";
    }
}

TEST(Synth, FiltersKeepTheirBand) {
    // Each tone to be cut lies three octaves from the cutoff, such as 4000 Hz against 500, far
    // enough for a gentle slope to remove it. The band-pass keeps a tone at its very centre.
    const struct {
        Synth::Band band;
        float cutoff;
        float keptHz;
        float cutHz;
        float q;
    } cases[] = {{Synth::Band::Low, 500.0f, 100.0f, 4000.0f, 0.7071f},
                 {Synth::Band::High, 2000.0f, 8000.0f, 250.0f, 0.7071f},
                 {Synth::Band::Pass, 1000.0f, 1000.0f, 8000.0f, 2.0f}};
    for (const auto& c : cases) {
        Synth::Samples kept = Synth::Sine(1.0f, c.keptHz);
        Synth::Samples cut = Synth::Sine(1.0f, c.cutHz);
        // Filter changes the samples in place, so each tone has its own buffer.
        Synth::Filter(kept, c.band, c.cutoff, c.q);
        Synth::Filter(cut, c.band, c.cutoff, c.q);
        // A full-scale sine has an RMS of about 0.707. Over 0.6 means the tone came through nearly
        // whole; under 0.07 means about a tenth or less is left.
        EXPECT_GT(Synth::Rms(kept), 0.6f) << c.keptHz;
        EXPECT_LT(Synth::Rms(cut), 0.07f) << c.cutHz;
    }
}

}  // namespace
