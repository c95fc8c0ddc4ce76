/*
 * Keeps a zoom slider's lower end matched to the rifle in hand and derives the scope flag from the
 * slider's position.
 */
#include "combat/SliderSettings.h"

#include "platform/ui/Slider.h"
#include "profile/PlayerPrefsManager.h"

float SliderSettings::MinimumFor(int sniper) {
    switch (sniper) {
        case 0:
            return 6.0f;
        case 1:
            return 2.0f;
        case 2:
            return 8.0f;
        case 3:
            return 1.0f;
        default:
            return -1.0f;
    }
}

void SliderSettings::OnEnable() {
    // A rifle fitted earlier wins over the profile's selection, so hiding and showing the slider
    // keeps its range.
    FitTo(fitted_ >= 0 ? fitted_ : PlayerPrefsManager::GetCurrentlySelectedPlayer());
}

void SliderSettings::FitTo(int sniper) {
    fitted_ = sniper;
    engine::Slider* zoom = slider.get();
    const float minimum = MinimumFor(sniper);
    if (zoom && minimum >= 0.0f) {
        zoom->SetMinValue(minimum);
    }
}

void SliderSettings::OnDisable() {
    Reset();
}

void SliderSettings::Reset() {
    if (engine::Slider* zoom = slider.get()) {
        zoom->SetValue(zoom->maxValue());
    }
}

void SliderSettings::OnChangeFunction() {
    if (const engine::Slider* zoom = slider.get()) {
        // Only the exact maximum counts as unzoomed, which is the value Reset puts back.
        shouldZoom = zoom->value() != zoom->maxValue();
    }
}
