/*
 * Checks that the picture choices stored in the profile take effect when they are applied. The
 * tests write choices through the preference setters, call Apply, then read the outcome from two
 * places: the quality level from a recording device, and the grading, line count and adaptive
 * scale from the current render settings. The device is installed after the base fixture's own
 * set-up.
 */
#include "profile/PictureSettings.h"

#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "platform/core/Device.h"
#include "platform/render/Environment.h"
#include "profile/PlayerPrefsManager.h"
#include "support/EngineFixture.h"

namespace {

using Prefs = PlayerPrefsManager;

class PictureSettingsTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        device = std::make_shared<engine::RecordingDevice>();
        engine::Device::Install(device);
    }
    std::shared_ptr<engine::RecordingDevice> device;
};

TEST_F(PictureSettingsTest, TheStoredChoicesReachTheDeviceAndTheRenderer) {
    struct Case {
        int colour, quality, resolution;
        bool graded;
        int level, lines;
    };
    const Case cases[] = {
        // A fresh profile: no grading, low quality, the screen's own lines.
        {0, 0, 0, false, 0, 0},
        {3, 5, 506, true, 5, 506},
        {1, 3, 720, false, 3, 720},
        {3, 0, 1080, true, 0, 0},
        // Values no screen writes: an unknown quality leaves the device alone, an unknown
        // resolution draws the screen's own lines.
        {3, 7, 640, true, 2, 0},
        {0, -1, -5, false, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.colour << "/" << c.quality << "/" << c.resolution);
        // Putting the device at 2 first tells an untouched level from a written one: qualities 7
        // and -1 must leave the 2, while quality 0 must replace it with 0. It also keeps one row's
        // level from passing for the next row's.
        device->SetQualityLevel(2);
        Prefs::SetAmbientColor(c.colour);
        Prefs::SetQuality(c.quality);
        Prefs::SetResolution(c.resolution);
        PictureSettings::Apply();
        EXPECT_EQ(engine::RenderSettings::Current().colorGrading, c.graded);
        EXPECT_EQ(device->QualityLevel(), c.level);
        EXPECT_EQ(engine::RenderSettings::Current().resolutionLines, c.lines);
    }
}

TEST_F(PictureSettingsTest, TheAdaptiveScaleIsItsOwnChoiceWithThePlatformsDefault) {
    PictureSettings::Apply();
    EXPECT_EQ(engine::RenderSettings::Current().adaptiveScale,
              engine::RenderSettings::kAdaptiveScaleByDefault)
        << "a profile that never chose";
    // A stored 0 is a choice, not the lack of one, so it must give false whatever the platform's
    // default is. Of these three values only Yes turns the scale on.
    for (const auto& [stored, on] : {std::pair{Prefs::Yes, true}, std::pair{0, false}, std::pair{1, false}}) {
        Prefs::SetAdaptiveScale(stored);
        Prefs::SetQuality(5);
        PictureSettings::Apply();
        EXPECT_EQ(engine::RenderSettings::Current().adaptiveScale, on) << stored;
        EXPECT_EQ(device->QualityLevel(), 5) << "the quality keeps its own meaning";
    }
}

}  // namespace
