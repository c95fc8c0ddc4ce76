/*
 * Copies the stored sound effects choice into the audio sources' shared flag; a value other than
 * Yes means off.
 */
#include "profile/SoundSettings.h"

#include "platform/audio/AudioSource.h"
#include "profile/PlayerPrefsManager.h"

void SoundSettings::Apply() {
    engine::AudioSource::effectsOn = PlayerPrefsManager::GetAmbientSound() == PlayerPrefsManager::Yes;
}
