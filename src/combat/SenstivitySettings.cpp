/*
 * Carries the look sensitivity from the stored preference to the slider, the text and the input
 * controller, and back when the slider moves. Reads pass through Usable before they are shown or
 * applied; only the display is rounded.
 */
#include "combat/SenstivitySettings.h"

#include <cmath>
#include <string>

#include "combat/FPSInputController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/PlayerPrefsManager.h"

float SenstivitySettings::Shown(float stored) {
    // std::nearbyint follows the current rounding mode, which is to-nearest-even unless changed.
    return std::nearbyint(stored);
}

// Both limits count as usable: 1 and 10 pass, while 0.9 and 10.1 become 5.
float SenstivitySettings::Usable(float stored) {
    constexpr float kFirstRun = 5.0f;
    return std::isfinite(stored) && stored >= kMinimum && stored <= kMaximum ? stored : kFirstRun;
}

void SenstivitySettings::OnEnable() {
    Init();
}

void SenstivitySettings::Init() {
    sen = Shown(Usable(PlayerPrefsManager::GetSensitivity()));
    if (engine::Slider* s = slider.get()) {
        // Without notifying: opening the panel must not overwrite the stored value with its rounding.
        s->SetValueWithoutNotify(sen);
    }
    if (engine::Text* text = valueText.get()) {
        text->SetText(std::to_string(static_cast<int>(sen)));
    }
    LoadSetting();
}

void SenstivitySettings::LoadSetting() {
    if (FPSInputController* controller = engine::FindFirst<FPSInputController>()) {
        // The controller gets the unrounded value: a stored 4.6 is shown as 5 but applied as 4.6.
        controller->SetSensitivity(Usable(PlayerPrefsManager::GetSensitivity()));
    }
}

void SenstivitySettings::Test() {
    if (engine::AudioSource* click = source.get()) {
        click->Play();
    }
    if (const engine::Slider* s = slider.get()) {
        PlayerPrefsManager::SetSensitivity(s->value());
        if (engine::Text* text = valueText.get()) {
            text->SetText(std::to_string(static_cast<int>(std::nearbyint(s->value()))));
        }
    }
    // Reads the preference back, so it has to follow the store above.
    LoadSetting();
}
