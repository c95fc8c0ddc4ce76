/*
 * Checks how the first-person controller turns input into view angles, movement and sway on a rig
 * from BuildRig. Look and device turns change yaw and pitch at once, scaled by the handler's zoom,
 * while Walk shapes the stick input and hands it to the motor. Sway and the speed multiplier
 * change over time, so those tests run the clock before they read a value. Each test runs the rig
 * for at least one frame before it gives input.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "KitRig.h"
#include "platform/core/GameClock.h"
#include "support/EngineFixture.h"

using kit_test::BuildRig;
using kit_test::TestRifle;

namespace {

class FirstPersonControllerTest : public testing_support::EngineFixture {};

TEST_F(FirstPersonControllerTest, LookTurnsByInputTimesSensitivityAndZoom) {
    auto rig = BuildRig(scene(), {TestRifle()});
    rig.controller->sensitivity = 2.0f;
    RunFrames(1);
    // Sensitivity 2 turns the input (3, 1) into 6 degrees of yaw and 2 of pitch.
    rig.controller->LookInput({3.0f, 1.0f});
    EXPECT_NEAR(rig.controller->yaw(), 6.0f, 1e-4f);
    EXPECT_NEAR(rig.controller->pitch(), 2.0f, 1e-4f);
    // Turning right and up: the eye looks toward +X and upward.
    const glm::vec3 look = rig.eye->node().Forward();
    EXPECT_GT(look.x, 0.0f);
    EXPECT_GT(look.y, 0.0f);

    rig.handler->Scope(true);  // 20 degrees of 60: a third of the turn for the same drag
    RunFor(1.0);
    // 3 times sensitivity 2 times 20/60 adds 2 degrees to the 6 already there.
    rig.controller->LookInput({3.0f, 0.0f});
    EXPECT_NEAR(rig.controller->yaw(), 6.0f + 2.0f, 1e-3f);
    // Even at a third of the turn this asks for over 300 degrees, so the pitch has to stop at its
    // limit.
    rig.controller->LookInput({0.0f, 500.0f});
    EXPECT_FLOAT_EQ(rig.controller->pitch(), rig.controller->maxPitch);
}

TEST_F(FirstPersonControllerTest, ADeviceTurnIsTakenInDegreesScaledByTheZoomAlone) {
    auto rig = BuildRig(scene(), {TestRifle()});
    rig.controller->sensitivity = 2.0f;  // a finger's sensitivity; a turn of the device ignores it
    RunFrames(1);
    rig.controller->TurnInput({10.0f, -4.0f});
    EXPECT_NEAR(rig.controller->yaw(), 10.0f, 1e-4f);
    EXPECT_NEAR(rig.controller->pitch(), -4.0f, 1e-4f);

    rig.handler->Scope(true);
    RunFor(1.0);
    // 9 degrees times 20/60 is 3. If the sensitivity counted too, it would be 6.
    rig.controller->TurnInput({9.0f, 0.0f});
    EXPECT_NEAR(rig.controller->yaw(), 10.0f + 3.0f, 1e-3f);
}

TEST_F(FirstPersonControllerTest, WalkShortensLongInputsAndSquaresTheLength) {
    auto rig = BuildRig(scene(), {});
    RunFrames(1);
    struct Case {
        glm::vec3 in;
        glm::vec3 out;
    };
    // The length is first cut to 1 and then squared, and the direction is kept. The corner (1, 1)
    // has length 1.414, becomes 1, and gives 0.707 on each axis.
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, 1}},
        {{0, 0, 0.5f}, {0, 0, 0.25f}},
        {{1, 0, 1}, {0.70710678f, 0, 0.70710678f}},  // a corner of the stick is no faster
        {{0, 0, -3}, {0, 0, -1}},
        {{0.3f, 0, 0.4f}, {0.15f, 0, 0.2f}},  // length 0.5 -> 0.25, same direction
    };
    for (const Case& c : cases) {
        rig.controller->Walk(c.in);
        const glm::vec3 got = rig.motor->moveInput();
        EXPECT_NEAR(got.x, c.out.x, 1e-5f);
        EXPECT_NEAR(got.z, c.out.z, 1e-5f);
    }
}

TEST_F(FirstPersonControllerTest, WalkingFollowsTheBodysFacing) {
    auto rig = BuildRig(scene(), {});
    RunFrames(1);
    rig.controller->SetView(90.0f, 0.0f);  // facing +X
    // Positive z in the input means forward for the body, although an unturned view looks down -Z.
    // At yaw 90 the walk must therefore gain x and leave z near 0.
    rig.controller->Walk({0, 0, 1});
    RunFor(1.0);
    EXPECT_GT(rig.body->Position().x, 2.0f);
    EXPECT_NEAR(rig.body->Position().z, 0.0f, 0.05f);
}

TEST_F(FirstPersonControllerTest, SpeedMultiplierEasesBackTowardOne) {
    auto rig = BuildRig(scene(), {});
    RunFrames(1);
    rig.motor->speedMultiplier = 1.7f;
    // 0.7 times e^-1 is about 0.258. A hundred steps of 0.01 leave 0.7 times 0.99^100, about
    // 0.256, well within the tolerance.
    RunFor(1.0, 0.01);
    // d m / dt = (1 - m): after a second 0.7 * e^-1 is left above 1.
    EXPECT_NEAR(rig.motor->speedMultiplier, 1.0f + 0.7f * std::exp(-1.0f), 0.01f);
}

TEST_F(FirstPersonControllerTest, BreathTargetAndSwayFlagFadeTheSway) {
    auto rig = BuildRig(scene(), {});
    rig.controller->swayAmount = 0.5f;
    RunFor(1.0);
    EXPECT_NEAR(rig.controller->swayStrength(), 1.0f, 1e-3f);
    rig.controller->breathTarget = 0.0f;
    // Read early on purpose: a strength cut straight to the target would already be 0 here.
    RunFor(0.1);
    const float fading = rig.controller->swayStrength();
    EXPECT_GT(fading, 0.2f);  // eased, not cut
    EXPECT_LT(fading, 1.0f);
    RunFor(3.0);
    EXPECT_LT(rig.controller->swayStrength(), 0.01f);
    EXPECT_LT(glm::length(rig.controller->ViewOffset()), 0.01f);

    // The target goes back to full, so that from here only the flag can hold the sway down.
    rig.controller->breathTarget = 1.0f;
    rig.controller->sway = false;  // holding breath
    RunFor(3.0);
    EXPECT_LT(rig.controller->swayStrength(), 0.01f);
    rig.controller->sway = true;
    RunFor(3.0);
    EXPECT_GT(rig.controller->swayStrength(), 0.99f);
}

}  // namespace
