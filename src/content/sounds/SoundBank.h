#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace content {

// Every sound of the game. The bank itself is made at once and costs nothing: each clip
// is deferred (engine::AudioClip) and synthesised only when a device that really plays
// sound asks for it, on that device's own thread. Headless runs synthesise nothing.
struct SoundBank {
    // The kinds of place a mission can sound like; a mission names its own in data/missions.json.
    enum class Ambience { Street, Market, Harbour, Bridge, Site, Stadium, Night, Rain, Field };
    static constexpr int kAmbienceCount = 9;
    // What a bullet strikes, for the hit zones of people, buildings and vehicles.
    enum class Surface { Flesh, Stone, Metal };

    engine::AudioClipPtr rifleShot;      // in streets: the facades slap the report back
    engine::AudioClipPtr rifleShotOpen;  // on open ground: one long, smooth roll
    engine::AudioClipPtr bolt;           // working the bolt between shots
    engine::AudioClipPtr reload;         // magazine out, in, bolt forward
    engine::AudioClipPtr emptyClick;
    engine::AudioClipPtr fleshImpact;
    engine::AudioClipPtr stoneImpact;
    engine::AudioClipPtr metalImpact;
    engine::AudioClipPtr buttonClick;
    engine::AudioClipPtr typingTick;
    engine::AudioClipPtr alarm;  // the last seconds of the countdown
    engine::AudioClipPtr winStinger;
    engine::AudioClipPtr loseStinger;
    engine::AudioClipPtr menuMusic;  // loops seamlessly
    // By Ambience; each loops seamlessly.
    std::array<engine::AudioClipPtr, kAmbienceCount> ambiences;

    static const SoundBank& Get();
    // Hands the installed device the clips the menus and the rifle need, in the order
    // they are heard, so it can make them before they are asked for.
    static void PrepareAhead();

    const engine::AudioClipPtr& AmbienceFor(Ambience kind) const;
    // The report with the tail its place gives it.
    const engine::AudioClipPtr& ShotIn(Ambience place) const;
    const engine::AudioClipPtr& ImpactOn(Surface surface) const;

    static const char* NameOf(Ambience kind);
    static std::optional<Ambience> AmbienceNamed(std::string_view name);
    // A mission's ambience: the one it names, else one guessed from the words of its place
    // ("Harbour pier", "Convoy in the rain"...).
    static Ambience AmbienceOf(std::string_view named, std::string_view place);
};

}  // namespace content
