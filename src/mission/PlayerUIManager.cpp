#include "mission/PlayerUIManager.h"

#include "combat/FPSInputController.h"
#include "combat/SliderSettings.h"
#include "platform/core/AppStatics.h"
#include "platform/ui/Slider.h"

engine::Ref<PlayerUIManager> PlayerUIManager::instance;

namespace {
engine::AppStatics::OnAppStart resetPlayerUi{[] { PlayerUIManager::instance.reset(); }};
}

void PlayerUIManager::OnFirstActive() {
    instance = this;
    // Read when the controller is enabled, not now: the scene may hand this registry its
    // slider after it woke.
    FPSInputController::playerUiZoom = []() -> SliderSettings* {
        PlayerUIManager* ui = instance.get();
        engine::Slider* zoom = ui ? ui->slider.get() : nullptr;
        return zoom ? zoom->GetComponent<SliderSettings>() : nullptr;
    };
}
