/*
 * Builds the game's bank of deferred clips and answers which clip suits a place or a struck
 * surface. Small recipe functions layer clicks, tones and filtered noise from Synth, and Clip
 * wraps a recipe with its length and loudness, to run when the clip is needed. Get makes the
 * shared bank on first use, and PrepareAhead hands its clips, apart from the ambiences, to the
 * current device. kPlaces ties an ambience's name, recipe and openness together by enum position,
 * so lookups by kind, by name and by mission text all rest on its order.
 */
#include "content/sounds/SoundBank.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "content/sounds/AmbienceSynth.h"
#include "content/sounds/GunSounds.h"
#include "content/sounds/Synth.h"
#include "platform/audio/AudioDevice.h"

namespace content {
namespace {

using Samples = Synth::Samples;

enum class Ending { FadeOut, Loop };

// A clip of exactly `seconds`, made from `make` when first needed and brought to `peak`.
engine::AudioClipPtr Clip(const char* name, float seconds, float peak, Samples (*make)(),
                          Ending ending = Ending::FadeOut) {
    // The lambda holds copies of plain values and a function pointer, so it can run later on
    // another thread without touching the bank.
    return engine::AudioClip::Deferred(name, seconds, [seconds, peak, make, ending] {
        Samples samples = make();
        // Pads or cuts whatever length the recipe gave: Alarm ends at 0.89 s and is padded to 0.9
        // s. This comes before the fade, which must land on the final end.
        samples.resize(Synth::Frames(seconds), 0.0f);
        // A loop gets no fade here; its recipe has to make its own ends meet, as MenuMusic does.
        if (ending == Ending::FadeOut) {
            Synth::FadeOut(samples, 0.01f);  // a cut tail would click
        }
        // Last, so the peak is measured on what the cut and the fade have left.
        Synth::Normalise(samples, peak);
        return samples;
    });
}

// Equal temperament: 12 semitones double the pitch, so 0 gives 440 Hz, 12 gives 880 and -12 gives
// 220.
float NoteHz(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// `decay` is a rate per second, not a length: at 90 the click falls to about 37% in 1/90 s, or 11
// ms. The seed fixes the grain of the noise.
Samples Click(uint32_t seed, float seconds, float cutoff, float decay) {
    Synth synth(seed);
    Samples click = synth.Noise(seconds);
    Synth::HighPass(click, cutoff);
    Synth::AttackDecay(click, 0.0003f, decay);
    return click;
}

// The last click starts at 0.36 s and lasts 0.05 s, so the sound ends at 0.41 s. A layer moved
// later must still fit the 0.45 s clip in MakeBank, which cuts what runs past it.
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

// The bolt enters at 1.1 s and runs 0.41 s, ending at 1.51 s, inside the 1.6 s clip.
Samples Reload() {
    Samples reload;
    Synth::MixInto(reload, Click(31, 0.07f, 1200.0f, 60.0f), 0.0f, 0.8f);  // magazine out
    Synth::MixInto(reload, Click(32, 0.08f, 900.0f, 50.0f), 0.7f, 1.0f);   // magazine in
    Synth::MixInto(reload, Bolt(), 1.1f, 0.9f);
    return reload;
}

Samples EmptyClick() {
    return Click(81, 0.06f, 2500.0f, 120.0f);
}

Samples ButtonClick() {
    Samples tone = Synth::Sine(0.09f, 1320.0f);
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
        // Beeps start 0.25 s apart and last 0.14 s, which leaves 0.11 s of silence between them.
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
        // The last note dies away three times more slowly, so the phrase settles on it.
        Synth::AttackDecay(tone, 0.01f, i + 1 == notes.size() ? 2.0f : 6.0f);
        Synth::MixInto(phrase, tone, step * static_cast<float>(i));
    }
    return phrase;
}

Samples WinStinger() {
    return Arpeggio({0, 4, 7, 12}, 0.12f, 0.9f);
}

Samples LoseStinger() {
    return Arpeggio({0, -2, -5, -9}, 0.22f, 1.1f);
}

// Eight bars at 90 beats a minute over A minor, F, C, G: tense but not grim.
constexpr float kBeat = 60.0f / 90.0f;
// A beat is 2/3 s, so a bar is about 2.67 s and the whole loop about 21.3 s.
constexpr float kBar = 4.0f * kBeat;
constexpr float kMusicSeconds = 8.0f * kBar;

// Chords are semitones from A4 with the root first, because the bass plays chord[0]. The four
// chords go round twice.
Samples MenuMusic() {
    const std::array<std::array<int, 3>, 4> chords{{{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}}};
    Samples music = Synth::Silence(kMusicSeconds);
    // One generator for the whole piece, so successive hats draw fresh noise instead of repeating
    // one burst.
    Synth synth(61);
    for (int bar = 0; bar < 8; ++bar) {
        const auto& chord = chords[bar % 4];
        const float start = kBar * static_cast<float>(bar);
        for (int note : chord) {
            Samples pad = Synth::Sine(kBar, NoteHz(note - 12));
            // The slightly sharp copy beats against the first tone: 220 Hz with 221.1 Hz swells
            // about once a second.
            Synth::MixInto(pad, Synth::Sine(kBar, NoteHz(note - 12) * 1.005f), 0.0f, 0.6f);
            Synth::AttackDecay(pad, 0.4f, 0.6f);
            Synth::MixInto(music, pad, start, 0.12f);
        }
        // Counts half beats: notes of 0.3 s start every 0.33 s, so each ends before the next
        // begins.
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
            // The last note starts 3.5 beats into the bar and holds one beat, so it runs half a
            // beat over. In the final bar that makes `music` grow past its length.
            Synth::MixInto(music,
                           Arpeggio({chord[0] + 12, chord[1] + 12, top, chord[1] + 12}, kBeat * 0.5f, kBeat),
                           start + 2.0f * kBeat, 0.1f);
        }
    }
    music.resize(Synth::Frames(kMusicSeconds));  // cut tails so the loop joins cleanly
    // Brings the last sample to zero, to meet the first one, which the attack envelopes hold at
    // zero.
    Synth::FadeOut(music, 0.01f);
    return music;
}

// `name` is the key that AmbienceNamed matches, while `clip` is the name given to the audio clip.
struct Place {
    const char* name;
    const char* clip;
    Samples (*make)();
    bool open;  // nothing near enough to throw a shot back
};

// In Ambience order.
constexpr std::array<Place, SoundBank::kAmbienceCount> kPlaces{{
    {"street", "ambience_street", AmbienceSynth::Street, false},
    {"market", "ambience_market", AmbienceSynth::Market, false},
    {"harbour", "ambience_harbour", AmbienceSynth::Harbour, true},
    {"bridge", "ambience_bridge", AmbienceSynth::Bridge, true},
    {"site", "ambience_site", AmbienceSynth::BuildingSite, false},
    {"stadium", "ambience_stadium", AmbienceSynth::Stadium, false},
    {"night", "ambience_night", AmbienceSynth::Night, false},
    {"rain", "ambience_rain", AmbienceSynth::Rain, true},
    {"field", "ambience_field", AmbienceSynth::Field, true},
}};

// There is no range check: a new Ambience needs its row at the same position in kPlaces.
const Place& PlaceOf(SoundBank::Ambience kind) {
    return kPlaces[static_cast<size_t>(kind)];
}

// The peaks set the balance between sounds: shots at 0.95 stand well above ambiences at 0.3.
SoundBank MakeBank() {
    SoundBank b;
    b.rifleShot = Clip("rifle_shot", 1.3f, 0.95f, GunSounds::ShotInStreets);
    b.rifleShotOpen = Clip("rifle_shot_open", 2.2f, 0.95f, GunSounds::ShotInTheOpen);
    b.bolt = Clip("bolt", 0.45f, 0.6f, Bolt);
    b.reload = Clip("reload", 1.6f, 0.6f, Reload);
    b.emptyClick = Clip("empty_click", 0.06f, 0.5f, EmptyClick);
    b.fleshImpact = Clip("impact_flesh", 0.2f, 0.7f, GunSounds::FleshHit);
    b.stoneImpact = Clip("impact_stone", 0.35f, 0.7f, GunSounds::StoneHit);
    b.metalImpact = Clip("impact_metal", 1.0f, 0.7f, GunSounds::MetalHit);
    b.buttonClick = Clip("button_click", 0.09f, 0.45f, ButtonClick);
    b.typingTick = Clip("typing_tick", 0.025f, 0.3f, TypingTick);
    b.alarm = Clip("alarm", 0.9f, 0.55f, Alarm);
    b.winStinger = Clip("win", 1.3f, 0.6f, WinStinger);
    b.loseStinger = Clip("lose", 1.8f, 0.6f, LoseStinger);
    b.menuMusic = Clip("menu_music", kMusicSeconds, 0.5f, MenuMusic, Ending::Loop);
    for (size_t i = 0; i < kPlaces.size(); ++i) {
        b.ambiences[i] =
            Clip(kPlaces[i].clip, AmbienceSynth::kLoopSeconds, 0.3f, kPlaces[i].make, Ending::Loop);
    }
    return b;
}

}  // namespace

const SoundBank& SoundBank::Get() {
    // A function-local static is built once even if threads race to the first call, and references
    // to it stay valid until exit.
    static const SoundBank bank = MakeBank();
    return bank;
}

void SoundBank::PrepareAhead() {
    const SoundBank& b = Get();
    engine::AudioDevice& device = engine::AudioDevice::Current();
    // Pointers spare copying the clip handles.
    for (const engine::AudioClipPtr* clip :
         {&b.buttonClick, &b.typingTick, &b.menuMusic, &b.rifleShot, &b.rifleShotOpen, &b.bolt, &b.reload,
          &b.emptyClick, &b.fleshImpact, &b.stoneImpact, &b.metalImpact, &b.alarm, &b.winStinger,
          &b.loseStinger}) {
        device.Prepare(*clip);
    }
}

const engine::AudioClipPtr& SoundBank::AmbienceFor(Ambience kind) const {
    return ambiences[static_cast<size_t>(kind)];
}

const engine::AudioClipPtr& SoundBank::ShotIn(Ambience place) const {
    return PlaceOf(place).open ? rifleShotOpen : rifleShot;
}

const engine::AudioClipPtr& SoundBank::ImpactOn(Surface surface) const {
    switch (surface) {
        case Surface::Flesh:
            return fleshImpact;
        case Surface::Metal:
            return metalImpact;
        case Surface::Stone:
            break;
    }
    // Stone breaks out to here, so the function ends in a return whatever the value.
    return stoneImpact;
}

const char* SoundBank::NameOf(Ambience kind) {
    return PlaceOf(kind).name;
}

// The match is exact and case-sensitive: "rain" is found, "Rain" gives nullopt.
std::optional<SoundBank::Ambience> SoundBank::AmbienceNamed(std::string_view name) {
    for (size_t i = 0; i < kPlaces.size(); ++i) {
        if (name == kPlaces[i].name) {
            return static_cast<Ambience>(i);
        }
    }
    return std::nullopt;
}

// An unknown name is no error: like an empty one, it falls through to the guess.
SoundBank::Ambience SoundBank::AmbienceOf(std::string_view named, std::string_view place) {
    if (const auto kind = AmbienceNamed(named)) {
        return *kind;
    }
    std::string words(place);
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char
    // parameter.
    std::transform(words.begin(), words.end(), words.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const struct {
        const char* word;
        Ambience kind;
    } guesses[] = {
        {"rain", Ambience::Rain},       {"harbour", Ambience::Harbour}, {"pier", Ambience::Harbour},
        {"bridge", Ambience::Bridge},   {"river", Ambience::Bridge},    {"site", Ambience::Site},
        {"stadium", Ambience::Stadium}, {"market", Ambience::Market},   {"night", Ambience::Night},
        {"field", Ambience::Field},     {"helipad", Ambience::Field}};
    // The first row found anywhere in the text wins, not the first word of the text: "Night
    // market" gives Market, because that row stands before night.
    for (const auto& guess : guesses) {
        if (words.find(guess.word) != std::string::npos) {
            return guess.kind;
        }
    }
    return Ambience::Street;
}

}  // namespace content
