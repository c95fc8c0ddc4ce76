/*
 * Checks that a choice made on the settings panel is stored and acted on, and that opening the
 * panel again shows the stored choice without treating that as a change. The fixture wires the
 * panel by hand and calls BindToggles once. Each test then calls Initialization, as a visit to the
 * panel would, flips controls and reads the result from PlayerPrefsManager, the fake devices or
 * the controls themselves. The stored preferences carry state from one visit to the next, so a
 * second Initialization stands for coming back later.
 */
#include <memory>

#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "frontend/Settings.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Device.h"
#include "platform/input/OrientationSensor.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/render/Environment.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "profile/PlayerPrefsManager.h"
#include "support/EngineFixture.h"
#include "support/FakeOrientationSource.h"

namespace {

using Prefs = PlayerPrefsManager;
using engine::Toggle;

// The panel with its toggles as bare switches in two groups, and the two sound sources.
class SettingsTest : public testing_support::EngineFixture {
  protected:
    // Order matters here: the fake devices and the stored values come first, then the controls,
    // then BindToggles, which needs the fields filled. Initialization is left to the tests, so
    // each can change the stored values before the panel reads them.
    void SetUp() override {
        EngineFixture::SetUp();
        device = std::make_shared<engine::RecordingDevice>();
        engine::Device::Install(device);
        audio = std::make_shared<engine::NullAudioDevice>();
        engine::AudioDevice::Install(audio);
        // A fresh profile, as start-up leaves it.
        Prefs::SetAmbientSound(3);
        Prefs::SetAmbientMusic(3);
        // 0 is the low choice; the mid switch stores 3.
        Prefs::SetQuality(0);
        // The switch shows the opposite of this number: 0 means personalised ads are on, 1 that
        // the player turned them off.
        Prefs::SetGDPRValue(0);

        engine::Node& panel = MakeNode("Settings");
        settings = &panel.AddComponent<Settings>();
        // Gives each switch a child node of its own and hands it back as a Ref, the type of the
        // panel's fields.
        auto make = [&](engine::Node& parent, const char* name) {
            return engine::Ref<Toggle>(parent.CreateChild(name).AddComponent<Toggle>());
        };
        settings->AmbientSound = make(panel, "Sound");
        settings->AmbientMusic = make(panel, "Music");
        settings->colorEffectToggle = make(panel, "Colour");
        settings->personalisedAdsToggle = make(panel, "Ads");
        settings->adaptiveScaleToggle = make(panel, "AdaptiveScale");
        engine::Node& quality = panel.CreateChild("Quality");
        auto& qualityGroup = quality.AddComponent<engine::ToggleGroup>();
        // Allows the group to stand with no switch on, instead of forcing one of its members to
        // stay on.
        qualityGroup.allowSwitchOff = true;
        settings->lowQualityToggle = make(quality, "Low");
        settings->midQualityToggle = make(quality, "Mid");
        settings->highQualityToggle = make(quality, "High");
        engine::Node& resolution = panel.CreateChild("Resolution");
        auto& resolutionGroup = resolution.AddComponent<engine::ToggleGroup>();
        resolutionGroup.allowSwitchOff = true;
        settings->lowResToggle = make(resolution, "Low");
        settings->medResToggle = make(resolution, "Mid");
        settings->highResToggle = make(resolution, "High");
        // Joining the group is what makes the three exclusive: turning mid on later turns low off
        // without the test touching it.
        for (auto* t :
             {&settings->lowQualityToggle, &settings->midQualityToggle, &settings->highQualityToggle}) {
            (*t)->SetGroup(&qualityGroup);
        }
        for (auto* t : {&settings->lowResToggle, &settings->medResToggle, &settings->highResToggle}) {
            (*t)->SetGroup(&resolutionGroup);
        }
        auto& click = MakeNode("Click").AddComponent<engine::AudioSource>();
        // The name given to the clip is the one Clicks() counts by, so the two must stay the same.
        click.clip = engine::AudioClip::FromFloat("click", std::vector<float>(441, 0.1f));
        settings->buttonAudioSource = click;
        // No clip is needed: the tests look only at whether this source's node is active.
        settings->bgMusicAudioSource = MakeNode("Music").AddComponent<engine::AudioSource>();
        settings->tiltToggle = make(panel, "Tilt");
        settings->tiltSensitivitySlider = panel.CreateChild("TiltSensitivity").AddComponent<engine::Slider>();
        // The range has to include 1.75, which a test below sets and expects to read back
        // unchanged.
        settings->tiltSensitivitySlider->SetMaxValue(2.5f);
        settings->tiltNote = panel.CreateChild("TiltNote").AddComponent<engine::Text>();
        settings->BindToggles();
        RunFrames(1);
    }
    bool On(const engine::Ref<Toggle>& toggle) const { return toggle->isOn(); }
    // The total since the fixture was set up, not since the last action, so expected counts add up
    // through a test.
    int Clicks() const { return audio->CountOf("click"); }

    std::shared_ptr<engine::RecordingDevice> device;
    std::shared_ptr<engine::NullAudioDevice> audio;
    // Not owned: the component belongs to its panel node.
    Settings* settings = nullptr;
};

TEST_F(SettingsTest, FreshProfileShowsSoundAndMusicOnLowQualityAndHighResolution) {
    settings->Initialization();
    EXPECT_TRUE(On(settings->AmbientSound));
    EXPECT_TRUE(On(settings->AmbientMusic));
    EXPECT_FALSE(On(settings->colorEffectToggle));
    EXPECT_TRUE(On(settings->personalisedAdsToggle));
    EXPECT_TRUE(On(settings->lowQualityToggle));
    EXPECT_FALSE(On(settings->midQualityToggle));
    // Never chosen: it draws at the screen's own lines, which is what the high choice does.
    EXPECT_TRUE(On(settings->highResToggle));
    EXPECT_FALSE(On(settings->lowResToggle) || On(settings->medResToggle));
    EXPECT_EQ(Prefs::GetResolution(), 0) << "showing it stores nothing";
    EXPECT_EQ(Clicks(), 0);  // showing the stored values is not a change
}

TEST_F(SettingsTest, SoundOffStoresZeroAndSilencesTheClickAtOnce) {
    settings->Initialization();
    settings->AmbientSound->SetIsOn(false);
    EXPECT_EQ(Prefs::GetAmbientSound(), 0);
    // Silencing works by switching off the source's whole node, not by a volume or a flag on the
    // source.
    EXPECT_FALSE(settings->buttonAudioSource->node().activeSelf());
    EXPECT_EQ(Clicks(), 0);
    settings->AmbientSound->SetIsOn(true);
    EXPECT_EQ(Prefs::GetAmbientSound(), 3);
    EXPECT_TRUE(settings->buttonAudioSource->node().activeSelf());
    // This one click belongs to switching the sound back on. The source's node must be active
    // again before the click is played, or the count would stay at 0.
    EXPECT_EQ(Clicks(), 1);

    settings->AmbientMusic->SetIsOn(false);
    EXPECT_EQ(Prefs::GetAmbientMusic(), 0);
    EXPECT_FALSE(settings->bgMusicAudioSource->node().activeSelf());
    settings->colorEffectToggle->SetIsOn(true);
    EXPECT_EQ(Prefs::GetAmbientColor(), 3);
}

TEST_F(SettingsTest, ChoicesStoreTheirValuesAndQualityChangesAtOnce) {
    settings->Initialization();
    settings->midQualityToggle->SetIsOn(true);
    EXPECT_EQ(Prefs::GetQuality(), 3);
    // The device receives the same number that is stored, and during the switch itself: no frame
    // has run since.
    EXPECT_EQ(device->qualityLevel, 3);
    EXPECT_FALSE(On(settings->lowQualityToggle));
    settings->medResToggle->SetIsOn(true);
    EXPECT_EQ(Prefs::GetResolution(), 720);
    EXPECT_EQ(Clicks(), 2);  // the toggles turned off by their group choose nothing

    // The next visit shows them again.
    settings->Initialization();
    EXPECT_TRUE(On(settings->midQualityToggle));
    EXPECT_TRUE(On(settings->medResToggle));
}

TEST_F(SettingsTest, UnknownStoredValuesLeaveTheirGroupAsItStands) {
    // 506 is a value the low resolution switch answers to, so this visit turns that switch on;
    // quality is still 0, so low is on there too.
    Prefs::SetResolution(506);
    settings->Initialization();
    // Neither 7 nor 640 belongs to a switch. The second visit therefore changes nothing in either
    // group, and both still show low from the first visit.
    Prefs::SetQuality(7);
    Prefs::SetResolution(640);
    settings->Initialization();
    EXPECT_TRUE(On(settings->lowQualityToggle));
    EXPECT_FALSE(On(settings->midQualityToggle) || On(settings->highQualityToggle));
    EXPECT_TRUE(On(settings->lowResToggle));
    EXPECT_FALSE(On(settings->medResToggle) || On(settings->highResToggle));
    // Values the panel can't show are kept as they are, not replaced by the choice on display.
    EXPECT_EQ(Prefs::GetQuality(), 7);
    EXPECT_EQ(Prefs::GetResolution(), 640);
}

TEST_F(SettingsTest, AdvertChoiceReachesTheNextAdvertRequest) {
    settings->Initialization();
    // One manager serves all three requests, so the changing answers show that the choice is read
    // anew for each request and not kept from construction.
    AdsManager ads;
    EXPECT_EQ(ads.CreateAdRequest().Extra("npa"), "0");
    settings->personalisedAdsToggle->SetIsOn(false);
    EXPECT_EQ(Prefs::GetGDPRValue(), 1);
    // Using the switch also marks the consent question as answered.
    EXPECT_EQ(engine::PreferenceStore::Current().GetInt("IsGDPRSet"), 3);
    EXPECT_EQ(ads.CreateAdRequest().Extra("npa"), "1");
    settings->personalisedAdsToggle->SetIsOn(true);
    EXPECT_EQ(ads.CreateAdRequest().Extra("npa"), "0");
}

// The switch asks for the sensor from the tap; a device that has none, or a player who says no,
// sees why and finds the switch off again, with nothing stored as on.
TEST_F(SettingsTest, TiltSwitchStaysOffAndSaysWhyWithoutASensorOrPermission) {
    // One way for the sensor to fail: whether a source exists, what it answers once asked, and the
    // note the player should then see.
    struct Case {
        const char* what;
        bool hasSource;
        engine::TiltStatus answer;
        const char* note;
    };
    const Case cases[] = {
        {"no sensor at all (the desktop)", false, engine::TiltStatus::Missing, Settings::kNoSensorNote},
        {"a browser whose sensor never reads", true, engine::TiltStatus::Missing, Settings::kNoSensorNote},
        {"permission refused", true, engine::TiltStatus::Refused, Settings::kRefusedNote},
    };
    // Declared outside the loop because the sensor keeps a case's source, which reports into its
    // entry here, until the next SetSource replaces it.
    testing_support::FakeOrientationSource::Seen seens[std::size(cases)];
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        engine::OrientationSensor& sensor = engine::OrientationSensor::Get();
        sensor.SetSource(c.hasSource ? std::make_unique<testing_support::FakeOrientationSource>(seens[i])
                                     : nullptr);
        // The request is still open while the switch is tapped; the final answer is set further
        // down, after the tap, as a permission prompt would deliver it.
        seens[i].answer = engine::TiltStatus::Asking;
        settings->Initialization();
        EXPECT_FALSE(On(settings->tiltToggle)) << "off by default";
        settings->tiltToggle->SetIsOn(true);
        // Checked before a frame runs: the source must be started inside the tap itself, since
        // browsers may grant sensor permission only during a user's gesture.
        EXPECT_EQ(seens[i].starts, c.hasSource ? 1 : 0);
        seens[i].answer = c.answer;
        // The panel notices the answer during this frame and turns its own switch back off.
        RunFrames(1);
        EXPECT_FALSE(On(settings->tiltToggle));
        EXPECT_EQ(settings->tiltNote->text(), c.note);
        EXPECT_EQ(Prefs::GetTiltAim(), 0);
        // The sensor returns to Off and does not stay at Missing or Refused, so the failed attempt
        // leaves nothing running.
        EXPECT_EQ(sensor.status(), engine::TiltStatus::Off);
        settings->Initialization();  // the next visit starts clean
        EXPECT_EQ(settings->tiltNote->text(), "");
    }
}

TEST_F(SettingsTest, TiltSwitchAndItsSensitivityAreStoredAndShownAgain) {
    testing_support::FakeOrientationSource::Seen seen;
    engine::OrientationSensor& sensor = engine::OrientationSensor::Get();
    sensor.SetSource(std::make_unique<testing_support::FakeOrientationSource>(seen));
    settings->Initialization();
    EXPECT_FLOAT_EQ(settings->tiltSensitivitySlider->value(), Prefs::kDefaultTiltSensitivity);
    settings->tiltToggle->SetIsOn(true);
    settings->tiltSensitivitySlider->SetValue(1.75f);
    // The sensor's answer is taken up in a frame, so the status is read after one has passed.
    RunFrames(1);
    EXPECT_TRUE(On(settings->tiltToggle));
    EXPECT_EQ(sensor.status(), engine::TiltStatus::On);
    EXPECT_EQ(Prefs::GetTiltAim(), Prefs::Yes);
    EXPECT_FLOAT_EQ(Prefs::GetTiltSensitivity(), 1.75f);

    settings->tiltToggle->SetIsOn(false);
    EXPECT_EQ(seen.stops, 1);
    EXPECT_EQ(sensor.status(), engine::TiltStatus::Off);
    settings->tiltToggle->SetIsOn(true);
    settings->Initialization();
    EXPECT_TRUE(On(settings->tiltToggle));
    EXPECT_FLOAT_EQ(settings->tiltSensitivitySlider->value(), 1.75f);
    // Two starts for the two times the switch was turned on; the Initialization in between finds
    // the sensor already running and adds none.
    EXPECT_EQ(seen.starts, 2) << "showing it again does not ask again";
}

TEST_F(SettingsTest, TheAdaptiveResolutionShowsThePlatformsDefaultUntilChosen) {
    settings->Initialization();
    // Compared with the platform's constant and not a fixed value, so the test holds whichever
    // default a build has.
    EXPECT_EQ(On(settings->adaptiveScaleToggle), engine::RenderSettings::kAdaptiveScaleByDefault);
    EXPECT_FALSE(engine::PreferenceStore::Current().HasKey("AdaptiveScale")) << "showing it stores nothing";
    settings->adaptiveScaleToggle->SetIsOn(true);
    // The argument is the fallback for a missing key. Each check passes the opposite of what it
    // expects, so the fallback alone can't satisfy it.
    EXPECT_EQ(Prefs::GetAdaptiveScale(0), Prefs::Yes);
    settings->adaptiveScaleToggle->SetIsOn(false);
    EXPECT_EQ(Prefs::GetAdaptiveScale(Prefs::Yes), 0) << "off is stored, not left to the default";
    settings->Initialization();
    EXPECT_FALSE(On(settings->adaptiveScaleToggle));
}

}  // namespace
