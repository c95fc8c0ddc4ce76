/*
 * Steps a blinking image in small frames and checks when it first shows, that it keeps changing,
 * and that it ends visible with no routine left running.
 */
#include <gtest/gtest.h>

#include "combat/Blink.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"

namespace {

class BlinkTest : public testing_support::EngineFixture {};

TEST_F(BlinkTest, HiddenByDefaultStateFlickersFasterAndEndsVisible) {
    engine::Node& node = MakeNode("Warning", false);
    auto& image = node.AddComponent<engine::Image>();
    auto& blink = node.AddComponent<Blink>();
    // Set while the node is inactive, so the component already has it when it is enabled and hides
    // the image at once.
    blink.defaultState = false;
    node.SetActive(true);
    EXPECT_FALSE(image.enabled());
    EXPECT_GE(blink.BeforeStart, 0.0f);
    EXPECT_LE(blink.BeforeStart, 0.5f);
    EXPECT_GE(blink.interval, 0.5f);
    EXPECT_LE(blink.interval, 1.2f);

    // Up to the first toggle it stays hidden; the toggle shows it.
    int frames = 0;
    // The limit of 100 frames is 1 second, twice the longest allowed delay of 0.5, so a blink that
    // never starts cannot hang the test.
    while (!image.enabled() && frames < 100) {
        RunFrames(1, 0.01);
        ++frames;
    }
    EXPECT_NEAR(frames * 0.01, blink.BeforeStart, 0.03);

    // With the longest interval, 1.2, the flicker lasts 2.4 s and still fits into the 3 s loop.
    int changes = 0;
    bool last = image.enabled();
    for (int i = 0; i < 300; ++i) {  // 3 s: longer than the 2 × interval flicker
        RunFrames(1, 0.01);
        changes += image.enabled() != last;
        last = image.enabled();
    }
    EXPECT_GT(changes, 6);
    EXPECT_TRUE(image.enabled());
    EXPECT_EQ(blink.RoutineCount(), 0);
}

TEST_F(BlinkTest, ReEnablingRestartsASingleFlicker) {
    engine::Node& node = MakeNode("Warning");
    node.AddComponent<engine::Image>();
    auto& blink = node.AddComponent<Blink>();
    blink.SetEnabled(false);
    blink.SetEnabled(true);
    // A count of 2 would mean that the routine from the first enabling was still running beside
    // the new one.
    EXPECT_EQ(blink.RoutineCount(), 1);
}

}  // namespace
