/*
 * Reads the stored picture choices and writes them to the shared render settings and the device.
 */
#include "profile/PictureSettings.h"

#include "platform/core/Device.h"
#include "platform/render/Environment.h"
#include "profile/PlayerPrefsManager.h"

using Prefs = PlayerPrefsManager;

// 506 and 720 pass through unchanged; any other value, such as 1080, gives 0.
int PictureSettings::LinesFor(int resolutionChoice) {
    // High (and a profile that never chose) draws at the screen's own sharpness.
    if (resolutionChoice == kLowLines || resolutionChoice == kMediumLines) {
        return resolutionChoice;
    }
    return 0;
}

bool PictureSettings::AdaptiveScaleOn() {
    // Handed to the getter as the value for a profile that has no stored choice.
    const int absent = engine::RenderSettings::kAdaptiveScaleByDefault ? Prefs::Yes : 0;
    return Prefs::GetAdaptiveScale(absent) == Prefs::Yes;
}

void PictureSettings::Apply() {
    engine::RenderSettings& render = engine::RenderSettings::Current();
    render.colorGrading = Prefs::GetAmbientColor() == Prefs::Yes;
    render.resolutionLines = LinesFor(Prefs::GetResolution());
    render.adaptiveScale = AdaptiveScaleOn();

    const int quality = Prefs::GetQuality();
    engine::Device& device = engine::Device::Current();
    // The level is set only when it differs, because Apply runs every frame.
    if (quality >= kLowestQuality && quality <= kHighestQuality && device.QualityLevel() != quality) {
        device.SetQualityLevel(quality);
    }
}
