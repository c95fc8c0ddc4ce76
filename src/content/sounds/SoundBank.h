#pragma once

#include <string_view>

#include "platform/audio/AudioClip.h"

namespace content {

// Every sound of the game, synthesised once at first use and shared.
struct SoundBank {
    enum class Ambience { City, Night, Water, Rain };

    engine::AudioClipPtr rifleShot;  // the crack with its rolling tail
    engine::AudioClipPtr bolt;       // working the bolt between shots
    engine::AudioClipPtr reload;     // magazine out, in, bolt forward
    engine::AudioClipPtr emptyClick;
    engine::AudioClipPtr fleshImpact;
    engine::AudioClipPtr stoneImpact;
    engine::AudioClipPtr buttonClick;
    engine::AudioClipPtr typingTick;
    engine::AudioClipPtr alarm;  // the last seconds of the countdown
    engine::AudioClipPtr winStinger;
    engine::AudioClipPtr loseStinger;
    engine::AudioClipPtr menuMusic;  // loops seamlessly
    engine::AudioClipPtr cityAmbience;
    engine::AudioClipPtr nightAmbience;
    engine::AudioClipPtr waterAmbience;
    engine::AudioClipPtr rainAmbience;

    static const SoundBank& Get();
    const engine::AudioClipPtr& AmbienceFor(Ambience kind) const;
    // A mission place's ambience from its words ("harbour", "night", "rain"...).
    static Ambience AmbienceOfPlace(std::string_view place);
};

}  // namespace content
