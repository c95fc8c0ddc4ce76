/*
 * Opens on the like screen every time, and records the answer in the profile whether the player
 * rates or only dismisses the prompt.
 */
#include "frontend/RateUs.h"

#include "platform/core/Device.h"
#include "platform/core/Node.h"
#include "profile/PlayerPrefsManager.h"

void RateUs::OnEnable() {
    if (likeScreen) {
        likeScreen->SetActive(true);
    }
    if (rateScreen) {
        rateScreen->SetActive(false);
    }
}

void RateUs::RateUsButton() {
    // Stored before the page opens: the game cannot tell whether it did.
    PlayerPrefsManager::SetRateGame(PlayerPrefsManager::Yes);
    engine::Device& device = engine::Device::Current();
    // With no address configured, the answer is still stored and the prompt still closes.
    if (!storeDetailsAddress.empty()) {
        device.OpenUrl(storeDetailsAddress + device.PackageIdentifier());
    }
    node().SetActive(false);
}

void RateUs::SetRatePref() {
    PlayerPrefsManager::SetRateGame(PlayerPrefsManager::Yes);
}
