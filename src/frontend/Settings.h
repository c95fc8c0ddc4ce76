#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioSource;
class Slider;
class Text;
class Toggle;
}  // namespace engine

// The menu's settings panel: mirrors the profile into its toggles each time the
// main menu opens and writes every change back at once, so leaving it needs no
// save step. Sound and music are switched by (de)activating their sources' objects.
class Settings : public engine::Component {
  public:
    static constexpr int kQualityLow = 0;
    static constexpr int kQualityMid = 3;
    static constexpr int kQualityHigh = 5;
    static constexpr int kResolutionLow = 506;
    static constexpr int kResolutionMid = 720;
    static constexpr int kResolutionHigh = 1080;
    static constexpr int kResolutionNotChosen = 0;
    // "GDPRValue": personalised adverts, or not.
    static constexpr int kRelevantAds = 0;
    static constexpr int kLessRelevantAds = 1;

    // ---- scene configuration ----
    engine::Ref<engine::Toggle> AmbientSound;
    engine::Ref<engine::Toggle> AmbientMusic;
    engine::Ref<engine::Toggle> colorEffectToggle;
    engine::Ref<engine::Toggle> lowQualityToggle;
    engine::Ref<engine::Toggle> midQualityToggle;
    engine::Ref<engine::Toggle> highQualityToggle;
    engine::Ref<engine::Toggle> lowResToggle;
    engine::Ref<engine::Toggle> medResToggle;
    engine::Ref<engine::Toggle> highResToggle;
    // On: personalised adverts. Lets the player change the answer start-up recorded.
    engine::Ref<engine::Toggle> personalisedAdsToggle;
    // Tilt to aim: the switch, its sensitivity, and the line that says why it stayed off.
    engine::Ref<engine::Toggle> tiltToggle;
    engine::Ref<engine::Slider> tiltSensitivitySlider;
    engine::Ref<engine::Text> tiltNote;
    // On: the world's picture drops its resolution while frames are slow (the text stays sharp).
    engine::Ref<engine::Toggle> adaptiveScaleToggle;
    engine::Ref<engine::AudioSource> buttonAudioSource;
    engine::Ref<engine::AudioSource> bgMusicAudioSource;

    // Binds the toggles to the operations below; the scene builder calls it once.
    void BindToggles();

    void Initialization();
    void TurnSound();
    void TurnMusic();
    void Set_AmbientSound();
    void Set_AmbientMusic();
    void Set_ColorEffect();
    void SetQualityLevel(int quality);
    void SetResolution(int resolution);
    void Set_PersonalisedAds();
    void Set_TiltAim();
    void SetTiltSensitivity(float value);

    // Follows the sensor's answer while the switch waits for it.
    void Update() override;

    static constexpr const char* kNoSensorNote = "No motion sensor here";
    static constexpr const char* kRefusedNote = "Sensor not allowed";
    void Set_AdaptiveScale();

  private:
    void PlayClick();
    void InitQuality();
    void InitResolution();
    void InitTilt();
    void ShowTiltNote(const char* note);
};
