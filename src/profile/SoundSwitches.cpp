/*
 * Ties the settings toggles to the profile's values and to the audio sources they govern. Show
 * puts a stored value on a toggle, while StoreSound and StoreMusic read the toggle once, save the
 * result and pass the same choice to Turn. A missing toggle is stored as off, and a missing source
 * is skipped.
 */
#include "profile/SoundSwitches.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Node.h"
#include "platform/ui/Toggle.h"
#include "profile/PlayerPrefsManager.h"

int SoundSwitches::StoredValue(const engine::Ref<engine::Toggle>& toggle) {
    return toggle && toggle->isOn() ? PlayerPrefsManager::Yes : 0;
}

void SoundSwitches::Show(const engine::Ref<engine::Toggle>& toggle, int stored) {
    if (toggle) {
        // Only Yes (3) shows as on; a stored 1 would show as off.
        toggle->SetIsOnWithoutNotify(stored == PlayerPrefsManager::Yes);
    }
}

void SoundSwitches::Turn(const engine::Ref<engine::AudioSource>& source, bool on) {
    // The source's whole node is switched, so anything else on that node goes with it.
    if (source) {
        source->node().SetActive(on);
    }
}

bool SoundSwitches::MusicOn() {
    return PlayerPrefsManager::GetAmbientMusic() == PlayerPrefsManager::Yes;
}

void SoundSwitches::StoreSound(const engine::Ref<engine::Toggle>& toggle,
                               const engine::Ref<engine::AudioSource>& buttonSource) {
    const int value = StoredValue(toggle);
    PlayerPrefsManager::SetAmbientSound(value);
    Turn(buttonSource, value == PlayerPrefsManager::Yes);
}

void SoundSwitches::StoreMusic(const engine::Ref<engine::Toggle>& toggle,
                               const engine::Ref<engine::AudioSource>& musicSource) {
    const int value = StoredValue(toggle);
    PlayerPrefsManager::SetAmbientMusic(value);
    Turn(musicSource, value == PlayerPrefsManager::Yes);
}
