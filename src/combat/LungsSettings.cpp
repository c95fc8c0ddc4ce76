#include "combat/LungsSettings.h"

#include "platform/core/AppStatics.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/weaponkit/FirstPersonController.h"

bool LungsSettings::outOfBreath = false;

namespace {
engine::AppStatics::OnAppStart resetOutOfBreath{[] { LungsSettings::outOfBreath = false; }};
constexpr const char* kBreathKey = "Left Shift";
}  // namespace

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

void LungsSettings::ShowHeld(bool held) {
    if (engine::Image* button = face.get()) {
        button->color = held ? heldColor : restColor;
    }
    if (engine::Text* words = label.get(); words && !restWords.empty()) {
        words->SetText(held ? heldWords : restWords);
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
    ShowHeld(false);
}

void LungsSettings::OffNoise() {
    if (engine::FirstPersonController* motor = Motor()) {
        motor->sway = false;
    }
    ShowMeter(true);
    ShowHeld(true);
    startCounting = true;
}

// The desktop's key holds the breath as the button does, so the player sees it held and running out.
void LungsSettings::FollowTheKey() {
    const engine::TouchInput& input = engine::TouchInput::Get();
    if (input.GetKeyDown(kBreathKey) && !startCounting) {
        heldByKey_ = true;
        OffNoise();
    }
    if (!input.GetKey(kBreathKey)) {
        outOfBreath = false;
        if (heldByKey_) {
            heldByKey_ = false;
            if (startCounting) {
                OnNoise();
            }
        }
    }
}

void LungsSettings::Update() {
    FollowTheKey();
    engine::Image* image = lungsImage.get();
    if (!startCounting || !image) {
        return;
    }
    image->SetFillAmount(image->fillAmount() - static_cast<float>(engine::GameClock::frameTime) * speed);
    if (image->fillAmount() == 0.0f) {
        outOfBreath = heldByKey_;
        OnNoise();
    }
}

void LungsSettings::OnDisable() {
    heldByKey_ = false;
    OnNoise();
}
