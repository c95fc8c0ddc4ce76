#include "combat/LungsSettings.h"

#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/ui/Image.h"
#include "platform/weaponkit/FirstPersonController.h"

void LungsSettings::OnFirstActive() {
    FPSmotor = engine::Ref<engine::FirstPersonController>(engine::FindFirst<engine::FirstPersonController>());
    OnNoise();
}

engine::FirstPersonController* LungsSettings::Motor() {
    // The player is spawned after the screen comes up in some missions: look again when missing.
    if (!FPSmotor) {
        FPSmotor =
            engine::Ref<engine::FirstPersonController>(engine::FindFirst<engine::FirstPersonController>());
    }
    return FPSmotor.get();
}

void LungsSettings::ShowMeter(bool shown) {
    if (engine::Image* image = lungsImage.get()) {
        image->node().SetActive(shown);
    }
}

void LungsSettings::OnNoise() {
    // Breathing again ends the hold: a later hold starts from a full meter, not from what an
    // unseen drain left over.
    startCounting = false;
    if (engine::FirstPersonController* motor = Motor()) {
        motor->sway = true;
    }
    if (engine::Image* image = lungsImage.get()) {
        image->SetFillAmount(1.0f);
    }
    ShowMeter(false);
}

void LungsSettings::OffNoise() {
    if (engine::FirstPersonController* motor = Motor()) {
        motor->sway = false;
    }
    ShowMeter(true);
    startCounting = true;
}

void LungsSettings::Update() {
    engine::Image* image = lungsImage.get();
    if (!startCounting || !image) {
        return;
    }
    image->SetFillAmount(image->fillAmount() - static_cast<float>(engine::GameClock::frameTime) * speed);
    if (image->fillAmount() == 0.0f) {
        OnNoise();
    }
}

void LungsSettings::OnDisable() {
    OnNoise();
}
