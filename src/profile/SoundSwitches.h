#pragma once

#include "platform/core/Ref.h"

namespace engine {
class AudioSource;
class Toggle;
}  // namespace engine

// The switches of both settings screens (the menu's and the pause's): each shows the profile's
// choice, stores a change at once, and turns the source it governs on or off to match.
class SoundSwitches {
  public:
    // What the profile keeps for a switch: Yes when it is on, 0 when it is off or missing.
    static int StoredValue(const engine::Ref<engine::Toggle>& toggle);
    // Shows a stored choice without it counting as the player's change: no handlers, no click.
    static void Show(const engine::Ref<engine::Toggle>& toggle, int stored);
    static void Turn(const engine::Ref<engine::AudioSource>& source, bool on);
    // The profile's music choice, for a scene that builds its music: a source built on and
    // switched off on the first frame has already sent the speaker a moment of it.
    static bool MusicOn();
    // The player changed the sound effects switch or the music switch.
    static void StoreSound(const engine::Ref<engine::Toggle>& toggle,
                           const engine::Ref<engine::AudioSource>& buttonSource);
    static void StoreMusic(const engine::Ref<engine::Toggle>& toggle,
                           const engine::Ref<engine::AudioSource>& musicSource);
};
