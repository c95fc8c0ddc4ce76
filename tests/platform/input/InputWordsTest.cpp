/*
 * Checks how a text with `{touch|keys}` groups is worded for a device: the left word of a group is
 * shown on touch, the right one otherwise. The table passes the choice as a flag, while the
 * fixture test leaves it out so that the installed Device decides.
 */
#include "platform/input/InputWords.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Device.h"
#include "support/EngineFixture.h"

namespace {

TEST(InputWords, EachGroupShowsTheWordingOfTheDevicesInput) {
    struct Case {
        std::string text;
        std::string touch;
        std::string keys;
    };
    // A group is one pair of braces with exactly one bar and no brace inside. In `{x{y|z}` the
    // group starts at the second brace, so `{x` stays as text.
    for (const Case& c : {
             Case{"Drag to turn the rifle", "Drag to turn the rifle", "Drag to turn the rifle"},
             Case{"Drag, {pinch|scroll} to zoom", "Drag, pinch to zoom", "Drag, scroll to zoom"},
             Case{"the button{| or Left Shift}, then fire", "the button, then fire",
                  "the button or Left Shift, then fire"},
             Case{"{Tap|Click} a mission, then {tap|click} PLAY", "Tap a mission, then tap PLAY",
                  "Click a mission, then click PLAY"},
             // Braces that make no whole group are text, and a later group still counts.
             Case{"{a} and {a|b", "{a} and {a|b", "{a} and {a|b"},
             Case{"{x{y|z}", "{xy", "{xz"},
             Case{"{a|b|c}", "{a|b|c}", "{a|b|c}"},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::InputWords(c.text, true), c.touch);
        EXPECT_EQ(engine::InputWords(c.text, false), c.keys);
    }
}

class InputWordsOnADevice : public testing_support::EngineFixture {};

TEST_F(InputWordsOnADevice, TheRunningDeviceChoosesTheWording) {
    auto device = std::make_shared<engine::RecordingDevice>();
    engine::Device::Install(device);
    EXPECT_EQ(engine::InputWords("{pinch|scroll}"), "scroll");
    // Changed after Install through the shared pointer: the choice follows the device at each
    // call.
    device->touchScreen = true;
    EXPECT_EQ(engine::InputWords("{pinch|scroll}"), "pinch");
}

}  // namespace
