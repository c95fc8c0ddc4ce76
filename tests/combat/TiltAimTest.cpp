#include <cmath>

#include <gtest/gtest.h>

#include "AimingFixture.h"
#include "platform/input/OrientationSensor.h"
#include "platform/ui/Slider.h"
#include "support/FakeOrientationSource.h"

namespace {

// The phone held sideways and upright (screen turned 90 degrees); alpha falls as it turns right.
engine::DeviceOrientation TurnedRight(double degrees) {
    return {360.0 - degrees, 0.0, -90.0, 90};
}

engine::DeviceOrientation LaidBack(engine::DeviceOrientation pose, double degrees) {
    pose.gamma += degrees;
    return pose;
}

// The player's sniper with tilt aiming switched on in the profile and a phone the test turns.
class TiltAimTest : public aiming_test::AimingFixture {
  protected:
    void SetUp() override {
        AimingFixture::SetUp();
        PlayerPrefsManager::SetTiltAim(PlayerPrefsManager::Yes);
        PlayerPrefsManager::SetTiltSensitivity(1.5f);
        engine::OrientationSensor::Get().SetSource(
            std::make_unique<testing_support::FakeOrientationSource>(phone));
        phone.reading = TurnedRight(0.0);
        Build(1);
        RunFrames(1);
    }
    float TurnTo(double degrees) {
        const float before = controller().yaw();
        phone.reading = TurnedRight(degrees);
        RunFrames(1);
        return controller().yaw() - before;
    }
    testing_support::FakeOrientationSource::Seen phone;
};

TEST_F(TiltAimTest, ThePhoneTurnsTheViewBySensitivityAndZoomAddedToTheFingers) {
    EXPECT_EQ(phone.starts, 1) << "a mission switches the stored choice on by itself";
    EXPECT_NEAR(TurnTo(10.0), 15.0f, 1e-3f);

    // A finger's drag in the same frame adds to it.
    const float dragged = controller().yaw();
    phone.reading = TurnedRight(14.0);
    touch().AddAxisDelta("Mouse X", 1.0f);
    RunFrames(1);
    const float fingers =
        controller().sensitivity * input().sensitivityVariable * input().sensitivityVariable;
    EXPECT_NEAR(controller().yaw() - dragged, 6.0f + fingers, 1e-3f);

    // Laid back 20 degrees, the view drops; then the scope comes up and takes that pose as the one
    // turns count from. A turn about the vertical now leans against the screen's up: of 10 degrees,
    // atan2(cos 20 sin 10, cos 10 + sin^2 20 (1 - cos 10)) is a turn. Without the recentre the
    // upright pose's axes would give all 10.
    phone.reading = LaidBack(TurnedRight(14.0), 20.0);
    RunFrames(1);
    EXPECT_NEAR(controller().pitch(), -30.0f, 1e-3f);
    engine::Slider& zoom = *Ui("Zoom").GetComponent<engine::Slider>();
    zoom.SetValue(zoom.minValue());
    RunFor(1.0);
    ASSERT_TRUE(rifle().scoped());
    const float factor = weapons().ZoomFactor();
    ASSERT_LT(factor, 0.5f);
    const double lean = glm::radians(20.0), turn = glm::radians(10.0);
    const double leaning =
        glm::degrees(std::atan2(std::cos(lean) * std::sin(turn),
                                std::cos(turn) + std::sin(lean) * std::sin(lean) * (1.0 - std::cos(turn))));
    const float before = controller().yaw();
    phone.reading = LaidBack(TurnedRight(24.0), 20.0);
    RunFrames(1);
    EXPECT_NEAR(controller().yaw() - before, float(leaning) * 1.5f * factor, 1e-3f);
}

TEST_F(TiltAimTest, UnderAScreenOverPlayThePhoneTurnsNothingAndLeavesNoJumpBehind) {
    bool screenOver = true;
    engine::TouchInput::playHeld = [&screenOver] { return screenOver; };
    EXPECT_EQ(TurnTo(25.0), 0.0f);
    screenOver = false;
    EXPECT_EQ(TurnTo(25.0), 0.0f);
    EXPECT_NEAR(TurnTo(27.0), 3.0f, 1e-3f);
}

TEST_F(TiltAimTest, SwitchedOffThePhoneTurnsNothing) {
    engine::OrientationSensor::Get().TurnOff();
    EXPECT_EQ(TurnTo(25.0), 0.0f);
}

}  // namespace
