#include <iterator>
#include <optional>

#include <gtest/gtest.h>

#include "platform/input/OrientationSensor.h"
#include "platform/input/TiltLook.h"
#include "support/EngineFixture.h"
#include "support/FakeOrientationSource.h"

using engine::DeviceOrientation;
using engine::OrientationSensor;
using engine::TiltLook;
using engine::TiltStatus;
using testing_support::FakeOrientationSource;

namespace {

// A phone held sideways and upright, the screen facing the player. Turned counter-clockwise
// from portrait (screen angle 90) its top points left and gamma reads -90; turned the other way
// (270) gamma reads +90.
constexpr DeviceOrientation kUprightLeft{0.0, 0.0, -90.0, 90};
constexpr DeviceOrientation kUprightRight{0.0, 0.0, 90.0, 270};

DeviceOrientation Changed(DeviceOrientation pose, double alpha, double gamma) {
    pose.alpha += alpha;
    pose.gamma += gamma;
    return pose;
}

glm::vec2 TurnBetween(const DeviceOrientation& from, const DeviceOrientation& to) {
    TiltLook tilt;
    EXPECT_EQ(tilt.Follow(from), glm::vec2(0.0f));
    return tilt.Follow(to);
}

TEST(TiltLookTest, TurningThePhoneTurnsTheViewTheSameWayHeldEitherWayRound) {
    struct Case {
        const char* what;
        DeviceOrientation from, to;
        glm::vec2 turn;
    };
    // Alpha grows turning counter-clockwise seen from above: the player turns left. Gamma toward
    // zero lays the screen back, so its back points lower: the view drops.
    const Case cases[] = {
        {"left way up, turned left", kUprightLeft, Changed(kUprightLeft, 10.0, 0.0), {-10.0f, 0.0f}},
        {"right way up, turned left", kUprightRight, Changed(kUprightRight, 10.0, 0.0), {-10.0f, 0.0f}},
        {"left way up, turned right", kUprightLeft, Changed(kUprightLeft, -25.0, 0.0), {25.0f, 0.0f}},
        {"left way up, laid back", kUprightLeft, Changed(kUprightLeft, 0.0, 10.0), {0.0f, -10.0f}},
        {"right way up, laid back", kUprightRight, Changed(kUprightRight, 0.0, -10.0), {0.0f, -10.0f}},
        {"right way up, tipped forward", Changed(kUprightRight, 0.0, -10.0), kUprightRight, {0.0f, 10.0f}},
        // Past upright the browser's angles jump (alpha and beta by half a turn); the pose does not.
        {"left way up, through upright", {0.0, 0.0, -85.0, 90}, {180.0, 180.0, 85.0, 90}, {0.0f, 10.0f}},
        {"desktop-style landscape screen", {0.0, 90.0, 0.0, 0}, {15.0, 90.0, 0.0, 0}, {-15.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const glm::vec2 turn = TurnBetween(c.from, c.to);
        EXPECT_NEAR(turn.x, c.turn.x, 1e-3f) << c.what;
        EXPECT_NEAR(turn.y, c.turn.y, 1e-3f) << c.what;
    }
}

TEST(TiltLookTest, TurnsAddUpAcrossReadingsAndAcrossTheBackOfThePlayer) {
    TiltLook tilt;
    tilt.Follow(kUprightLeft);
    float yaw = 0.0f;
    for (int step = 1; step <= 24; ++step) {  // a whole turn to the right, 15 degrees a reading
        yaw += tilt.Follow(Changed(kUprightLeft, -15.0 * step, 0.0)).x;
    }
    EXPECT_NEAR(yaw, 360.0f, 1e-2f);
}

TEST(TiltLookTest, ARecentreOrATurnedScreenTakesThePoseAnew) {
    TiltLook tilt;
    tilt.Follow(kUprightLeft);
    tilt.Follow(Changed(kUprightLeft, 0.0, 20.0));
    tilt.Recentre();
    // The phone laid back stays the pose turns count from: no jump back, nothing turned.
    EXPECT_EQ(tilt.Follow(Changed(kUprightLeft, 0.0, 20.0)), glm::vec2(0.0f));
    const glm::vec2 turn = tilt.Follow(Changed(kUprightLeft, 10.0, 20.0));
    // Turned about the vertical while laid back 20 degrees: the reference screen's up leans back,
    // so most of the turn is a turn and a little is a drop.
    EXPECT_NEAR(turn.x, -9.4f, 0.1f);

    // Turned round in the hand: the screen's axes changed, so the first reading turns nothing.
    EXPECT_EQ(tilt.Follow(kUprightRight), glm::vec2(0.0f));
    EXPECT_NEAR(tilt.Follow(Changed(kUprightRight, 5.0, 0.0)).x, -5.0f, 1e-3f);
}

class OrientationSensorTest : public testing_support::EngineFixture {};

TEST_F(OrientationSensorTest, WithoutASensorItIsMissingAndTurnsNothing) {
    OrientationSensor& sensor = OrientationSensor::Get();
    EXPECT_EQ(sensor.status(), TiltStatus::Off);
    sensor.TurnOn();
    EXPECT_EQ(sensor.status(), TiltStatus::Missing);
    EXPECT_EQ(sensor.TakeTurn(), glm::vec2(0.0f));
}

TEST_F(OrientationSensorTest, TurnsOnlyWhileOnAndForgetsWhatHappenedWhileOff) {
    FakeOrientationSource::Seen seen;
    OrientationSensor& sensor = OrientationSensor::Get();
    sensor.SetSource(std::make_unique<FakeOrientationSource>(seen));
    seen.reading = kUprightLeft;
    EXPECT_EQ(sensor.TakeTurn(), glm::vec2(0.0f)) << "off";

    sensor.TurnOn();
    sensor.TurnOn();
    EXPECT_EQ(seen.starts, 1);
    sensor.TakeTurn();
    seen.reading = Changed(kUprightLeft, -10.0, 0.0);
    EXPECT_NEAR(sensor.TakeTurn().x, 10.0f, 1e-3f);

    sensor.TurnOff();
    EXPECT_EQ(seen.stops, 1);
    seen.reading = Changed(kUprightLeft, -40.0, 0.0);
    EXPECT_EQ(sensor.TakeTurn(), glm::vec2(0.0f));
    sensor.TurnOn();
    EXPECT_EQ(sensor.TakeTurn(), glm::vec2(0.0f)) << "the pose on return is the new centre";
    seen.reading = Changed(kUprightLeft, -45.0, 0.0);
    EXPECT_NEAR(sensor.TakeTurn().x, 5.0f, 1e-3f);
}

TEST_F(OrientationSensorTest, ARefusalOrASilentSensorTurnsNothingAndCanBeAskedAgain) {
    const TiltStatus answers[] = {TiltStatus::Refused, TiltStatus::Missing, TiltStatus::Asking};
    // Each outlives the loop: installing the next source stops the one before.
    FakeOrientationSource::Seen seens[std::size(answers)];
    for (size_t i = 0; i < std::size(answers); ++i) {
        const TiltStatus answer = answers[i];
        FakeOrientationSource::Seen& seen = seens[i];
        OrientationSensor& sensor = OrientationSensor::Get();
        sensor.SetSource(std::make_unique<FakeOrientationSource>(seen));
        seen.answer = answer;
        seen.reading = kUprightLeft;
        sensor.TurnOn();
        EXPECT_EQ(sensor.status(), answer);
        sensor.TakeTurn();
        seen.reading = Changed(kUprightLeft, 30.0, 0.0);
        EXPECT_EQ(sensor.TakeTurn(), glm::vec2(0.0f));
        if (answer != TiltStatus::Asking) {
            sensor.TurnOn();  // a new tap on the switch asks again
            EXPECT_EQ(seen.starts, 2);
        }
    }
}

}  // namespace
