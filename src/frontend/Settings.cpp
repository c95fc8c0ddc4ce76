/*
 * Keeps the menu's controls and the stored profile in step, in both directions. BindToggles
 * connects the controls to handlers that store a change as soon as it is made; Initialization goes
 * the other way and copies the stored values into the controls, then sets the two audio sources to
 * match. The profile is the shared state, so a handler passes nothing back to the loading side.
 * Tilt aiming is the one setting that can be undone later: Update polls the sensor and takes the
 * choice back when the sensor is missing or refused.
 */
#include "frontend/Settings.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Device.h"
#include "platform/core/Node.h"
#include "platform/input/OrientationSensor.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "profile/PictureSettings.h"
#include "profile/PlayerPrefsManager.h"
#include "profile/SoundSwitches.h"

namespace {

using Prefs = PlayerPrefsManager;

// Sets the toggle without firing onValueChanged. Loading the panel would otherwise run the bound
// handlers, which write the profile again and play a click for each toggle. An unset reference is
// skipped.
void ShowOn(const engine::Ref<engine::Toggle>& toggle, bool on) {
    if (toggle) {
        toggle->SetIsOnWithoutNotify(on);
    }
}

}  // namespace

void Settings::BindToggles() {
    // The event's bool is dropped because these handlers take no argument; each one works from the
    // toggle itself, which therefore has to hold its new state by the time the event fires.
    auto bindSwitch = [this](const engine::Ref<engine::Toggle>& toggle, void (Settings::*handler)()) {
        if (toggle) {
            toggle->onValueChanged.AddListener(*this, [this, handler](bool) { (this->*handler)(); });
        }
    };
    bindSwitch(AmbientSound, &Settings::Set_AmbientSound);
    bindSwitch(AmbientMusic, &Settings::Set_AmbientMusic);
    bindSwitch(colorEffectToggle, &Settings::Set_ColorEffect);
    bindSwitch(personalisedAdsToggle, &Settings::Set_PersonalisedAds);
    bindSwitch(tiltToggle, &Settings::Set_TiltAim);
    if (engine::Slider* slider = tiltSensitivitySlider.get()) {
        slider->onValueChanged.AddListener(*this, [this](float value) { SetTiltSensitivity(value); });
    }
    bindSwitch(adaptiveScaleToggle, &Settings::Set_AdaptiveScale);

    // A choice in a group fires for the toggle turned off too; only the one turned on chooses.
    auto bindChoice = [this](const engine::Ref<engine::Toggle>& toggle, void (Settings::*handler)(int),
                             int value) {
        if (toggle) {
            toggle->onValueChanged.AddListener(*this, [this, handler, value](bool on) {
                if (on) {
                    (this->*handler)(value);
                }
            });
        }
    };
    bindChoice(lowQualityToggle, &Settings::SetQualityLevel, kQualityLow);
    bindChoice(midQualityToggle, &Settings::SetQualityLevel, kQualityMid);
    bindChoice(highQualityToggle, &Settings::SetQualityLevel, kQualityHigh);
    bindChoice(lowResToggle, &Settings::SetResolution, kResolutionLow);
    bindChoice(medResToggle, &Settings::SetResolution, kResolutionMid);
    bindChoice(highResToggle, &Settings::SetResolution, kResolutionHigh);
}

void Settings::Initialization() {
    SoundSwitches::Show(AmbientSound, Prefs::GetAmbientSound());
    SoundSwitches::Show(colorEffectToggle, Prefs::GetAmbientColor());
    SoundSwitches::Show(AmbientMusic, Prefs::GetAmbientMusic());
    InitResolution();
    InitQuality();
    // The stored number runs opposite to the switch: 0 is personalised and shows as on, while 1
    // shows as off.
    ShowOn(personalisedAdsToggle, Prefs::GetGDPRValue() == kRelevantAds);
    InitTilt();
    ShowOn(adaptiveScaleToggle, PictureSettings::AdaptiveScaleOn());
    // Both calls read the profile rather than the toggles, so they give the same result whether or
    // not the toggles are present.
    TurnSound();
    TurnMusic();
}

// A known value shows its own toggle on and the group's others off, as the group
// would if it were showing; any other value leaves the group as it stands. A profile
// that never chose draws at the screen's own lines, which is what the high choice does.
void Settings::InitResolution() {
    int resolution = Prefs::GetResolution();
    if (resolution == kResolutionNotChosen) {
        resolution = kResolutionHigh;
    }
    if (resolution == kResolutionLow || resolution == kResolutionMid || resolution == kResolutionHigh) {
        ShowOn(lowResToggle, resolution == kResolutionLow);
        ShowOn(medResToggle, resolution == kResolutionMid);
        ShowOn(highResToggle, resolution == kResolutionHigh);
    }
}

void Settings::InitQuality() {
    const int quality = Prefs::GetQuality();
    // Only 0, 3 and 5 have a toggle. A stored 3 turns mid on and the other two off; a stored 4
    // matches none, so the group is left alone instead of being shown with everything off.
    if (quality == kQualityLow || quality == kQualityMid || quality == kQualityHigh) {
        ShowOn(lowQualityToggle, quality == kQualityLow);
        ShowOn(midQualityToggle, quality == kQualityMid);
        ShowOn(highQualityToggle, quality == kQualityHigh);
    }
}

void Settings::TurnSound() {
    SoundSwitches::Turn(buttonAudioSource, Prefs::GetAmbientSound() == Prefs::Yes);
}

void Settings::TurnMusic() {
    SoundSwitches::Turn(bgMusicAudioSource, Prefs::GetAmbientMusic() == Prefs::Yes);
}

void Settings::Set_AmbientSound() {
    SoundSwitches::StoreSound(AmbientSound, buttonAudioSource);
    PlayClick();
}

void Settings::Set_AmbientMusic() {
    SoundSwitches::StoreMusic(AmbientMusic, bgMusicAudioSource);
    PlayClick();
}

void Settings::Set_ColorEffect() {
    Prefs::SetAmbientColor(SoundSwitches::StoredValue(colorEffectToggle));
    PlayClick();
}

// Stores the level for later launches and also hands it to the device at once. SetResolution
// differs: it only stores its value.
void Settings::SetQualityLevel(int quality) {
    PlayClick();
    Prefs::SetQuality(quality);
    engine::Device::Current().SetQualityLevel(quality);
}

void Settings::SetResolution(int resolution) {
    PlayClick();
    Prefs::SetResolution(resolution);
}

void Settings::Set_PersonalisedAds() {
    // The advert manager builds every request from the stored answer, so the
    // change reaches the very next advert.
    const bool personalised = personalisedAdsToggle && personalisedAdsToggle->isOn();
    Prefs::SetGDPRValue(personalised ? kRelevantAds : kLessRelevantAds);
    Prefs::SetIsGDPRSet(Prefs::Yes);
    PlayClick();
}

void Settings::InitTilt() {
    const bool on = Prefs::GetTiltAim() == Prefs::Yes;
    ShowOn(tiltToggle, on);
    if (engine::Slider* slider = tiltSensitivitySlider.get()) {
        // Set silently, since a notification would send the value straight back through
        // SetTiltSensitivity into the profile.
        slider->SetValueWithoutNotify(Prefs::GetTiltSensitivity());
    }
    // Clears a note left from an earlier showing before the sensor is tried again.
    ShowTiltNote("");
    if (on) {
        engine::OrientationSensor::Get().TurnOn();
    }
}

void Settings::Set_TiltAim() {
    // Asked from the tap itself: a browser that wants the player's permission asks only then.
    engine::OrientationSensor& sensor = engine::OrientationSensor::Get();
    // A missing toggle counts as off, so the sensor is turned off and 0 is stored.
    const bool on = tiltToggle && tiltToggle->isOn();
    Prefs::SetTiltAim(on ? Prefs::Yes : 0);
    ShowTiltNote("");
    if (on) {
        sensor.TurnOn();
    } else {
        sensor.TurnOff();
    }
    PlayClick();
}

void Settings::SetTiltSensitivity(float value) {
    Prefs::SetTiltSensitivity(value);
}

// Checks each frame whether the sensor has failed while the switch is on. Any status other than
// Missing or Refused, such as one still waiting for an answer, changes nothing. On failure the
// switch goes off, so the next call returns at the first test and the note is written once, not
// every frame.
void Settings::Update() {
    if (!tiltToggle || !tiltToggle->isOn()) {
        return;
    }
    engine::OrientationSensor& sensor = engine::OrientationSensor::Get();
    const engine::TiltStatus status = sensor.status();
    if (status != engine::TiltStatus::Missing && status != engine::TiltStatus::Refused) {
        return;
    }
    ShowTiltNote(status == engine::TiltStatus::Missing ? kNoSensorNote : kRefusedNote);
    sensor.TurnOff();
    // Has to be silent: a notification would run Set_TiltAim, which clears the note just shown and
    // plays a click the player did not cause.
    tiltToggle->SetIsOnWithoutNotify(false);
    Prefs::SetTiltAim(0);
}

void Settings::ShowTiltNote(const char* note) {
    if (engine::Text* text = tiltNote.get()) {
        text->SetText(note);
    }
}

void Settings::Set_AdaptiveScale() {
    Prefs::SetAdaptiveScale(SoundSwitches::StoredValue(adaptiveScaleToggle));
    PlayClick();
}

void Settings::PlayClick() {
    if (buttonAudioSource) {
        buttonAudioSource->PlayOneShot(buttonAudioSource->clip);
    }
}
