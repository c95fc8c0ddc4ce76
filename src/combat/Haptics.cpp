/*
 * Vibrates the phone only while the profile's ambient sound setting is Yes.
 */
#include "combat/Haptics.h"

#include "platform/core/Device.h"
#include "profile/PlayerPrefsManager.h"

void Haptics::Buzz() {
    if (PlayerPrefsManager::GetAmbientSound() == PlayerPrefsManager::Yes) {
        engine::Device::Current().Vibrate();
    }
}
