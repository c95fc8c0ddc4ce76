/*
 * Fills the bar from the profile when it is enabled and again on each name change it hears of.
 * OnEnable registers the watcher, sets up the name hint and then refreshes; OnDisable takes the
 * watcher away again. NameChanged follows the same refresh path, and HideGesture is reached either
 * from there or from the timer that ShowNameHint starts.
 */
#include "menus/TopBarScript.h"

#include <string>

#include "menus/EnergyBar.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/PlayerName.h"
#include "profile/PlayerNameWatchers.h"
#include "profile/PlayerPrefsManager.h"

void TopBarScript::OnEnable() {
    engine::Ref<TopBarScript> self(this);
    // The callback holds a Ref and tests it, so a name change that arrives once the component is
    // gone does nothing.
    PlayerNameWatchers::Watch(this, [self] {
        if (self) {
            self->NameChanged();
        }
    });
    ShowNameHint();
    Initialization();
}

void TopBarScript::OnDisable() {
    PlayerNameWatchers::Unwatch(this);
}

void TopBarScript::NameChanged() {
    Initialization();
    // The hint asks for a name; with one chosen it has nothing left to say.
    if (PlayerPrefsManager::GetIsPlayerNameSet() == PlayerPrefsManager::Yes) {
        HideGesture();
    }
}

void TopBarScript::ShowNameHint() {
    if (!gesture) {
        return;
    }
    if (PlayerPrefsManager::GetIsPlayerNameSet() == PlayerPrefsManager::Yes) {
        gesture->SetActive(false);
        return;
    }
    gesture->SetActive(true);
    // A hint shown again gets its full time, not what was left of an earlier showing.
    CancelScheduled(hideGesture_);
    hideGesture_ = Schedule([this] { HideGesture(); }, kGestureSeconds);
}

void TopBarScript::HideGesture() {
    if (gesture) {
        gesture->SetActive(false);
    }
}

void TopBarScript::Initialization() {
    if (cashText) {
        cashText->SetText(std::to_string(PlayerPrefsManager::GetCash()));
    }
    if (nameText) {
        nameText->SetText(PlayerName::Displayable(PlayerPrefsManager::GetPlayerName()));
    }
    InitEnergyBar();
}

void TopBarScript::InitEnergyBar() {
    if (energyBar) {
        if (engine::Node* holder = energyBar->node().parent()) {
            if (auto* button = holder->GetComponent<engine::Button>()) {
                button->SetInteractable(false);
            }
        }
        energyBar->node().SetActive(false);
    }
    // This runs on every refresh, even with no meter set, so the stored energy returns to full
    // each time. The fill below then works out as kFullEnergy / kFullEnergy.
    PlayerPrefsManager::SetEnergy(EnergyBar::kFullEnergy);
    if (energyBar) {
        energyBar->SetFillAmount(static_cast<float>(PlayerPrefsManager::GetEnergy()) /
                                 static_cast<float>(EnergyBar::kFullEnergy));
    }
}
