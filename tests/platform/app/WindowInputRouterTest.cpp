/*
 * Sends pointer, key and text events to a WindowInputRouter and checks where they arrive: at a
 * control, at a text field or in the game's TouchInput. A finger that goes down on a control stays
 * with it until it lifts, while fingers elsewhere turn the view, or zoom when there are two.
 * Presses, clicks and focus show at once, but axes and keys are read after a frame has run. Look
 * and zoom axes carry the movement of one frame and fall back to 0 on a frame without any.
 */
#include "platform/app/WindowInputRouter.h"

#include <gtest/gtest.h>

#include "platform/input/TouchInput.h"
#include "platform/ui/UiHelpers.h"
#include "platform/ui/UiInput.h"
#include "support/EngineFixture.h"

namespace {

using engine::TouchInput;

class WindowInputRouterTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Canvas& canvas = engine::ui::MakeCanvas(scene());
        // 170x90 in the bottom-right corner: its centre is (1155, 635) on the 1280x720 screen.
        fire = &engine::ui::MakeButton(canvas.node(), "Fire", "FIRE",
                                       engine::RectSpec::At({1, 1}, {-40, -40}, {170, 90}));
        fire->onClick.AddListener([this] { ++clicks; });
        name = &engine::ui::MakeTextInput(canvas.node(), "Name",
                                          engine::RectSpec::At({0, 0}, {20, 20}, {300, 60}));
        RunFrames(1);
    }

    // Fire's right edge is 1280 - 40 = 1240 and its left edge 1070, with 1155 midway; its bottom
    // is 720 - 40 = 680 and its top 590, with 635 midway.
    static constexpr glm::vec2 kOnFire{1155, 635};
    engine::WindowInputRouter router;
    engine::Button* fire = nullptr;
    engine::TextInput* name = nullptr;
    int clicks = 0;
};

TEST_F(WindowInputRouterTest, OneFingerHoldsAControlWhileAnotherTurnsTheView) {
    router.PointerDown(1, kOnFire);
    EXPECT_TRUE(fire->pressed());

    router.PointerDown(2, {300, 300});
    // Screen y grows downwards, so going from 300 to 280 is a move up, and it must read as a
    // positive "Mouse Y".
    router.PointerMove(2, {340, 280});  // 40 right, 20 up
    RunFrames(1);
    EXPECT_FLOAT_EQ(TouchInput::Get().GetAxis("Mouse X"), 40 * router.lookPerPixel);
    EXPECT_FLOAT_EQ(TouchInput::Get().GetAxis("Mouse Y"), 20 * router.lookPerPixel);
    EXPECT_TRUE(fire->pressed()) << "the looking finger leaves the held control alone";
    EXPECT_EQ(router.LookFingerCount(), 1);

    // The finger on the control can wander: it is the control's until it lifts, and turns nothing.
    router.PointerMove(1, {1100, 600});
    RunFrames(1);
    EXPECT_FLOAT_EQ(TouchInput::Get().GetAxis("Mouse X"), 0.0f);
    // The finger returns to the button before it lifts, and the click is counted on the lift
    // itself, with no frame in between.
    router.PointerMove(1, kOnFire);
    router.PointerUp(1, kOnFire);
    EXPECT_EQ(clicks, 1);
    router.PointerUp(2, {340, 280});
    EXPECT_EQ(router.LookFingerCount(), 0);
}

TEST_F(WindowInputRouterTest, TwoLookFingersSpreadingZoomInAndPinchingZoomOut) {
    // A pinch is measured as a share of the screen's height, so 72 pixels on a 720-pixel screen is
    // a tenth of pinchPerScreen.
    const float spreadOf72 = 72.0f / router.screenHeight * router.pinchPerScreen;
    router.PointerDown(1, {400, 300});
    router.PointerDown(2, {600, 300});
    router.PointerMove(2, {672, 300});  // 200 apart -> 272
    RunFrames(1);
    EXPECT_FLOAT_EQ(TouchInput::Get().GetAxis("Mouse ScrollWheel"), spreadOf72);
    // This time the other finger moves, towards the second one: 672 - 472 = 200. The gap counts,
    // whichever finger changes it.
    router.PointerMove(1, {472, 300});  // 272 -> 200
    RunFrames(1);
    EXPECT_FLOAT_EQ(TouchInput::Get().GetAxis("Mouse ScrollWheel"), -spreadOf72);

    // A finger on a control is no part of a pinch, and one look finger alone never zooms.
    router.PointerUp(2, {672, 300});
    router.PointerDown(3, kOnFire);
    // Fingers 1 and 3 are both down and both move, so the gap between them changes, but finger 3
    // belongs to the button and leaves finger 1 without a partner.
    router.PointerMove(3, {1100, 600});
    router.PointerMove(1, {300, 300});
    RunFrames(1);
    EXPECT_FLOAT_EQ(TouchInput::Get().GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_TRUE(fire->pressed());
}

TEST_F(WindowInputRouterTest, ADragTurnsAsFarOnAnyScreenHeight) {
    // Movement is scaled to a height of 720, so 40 pixels at 1440 count as 20.
    router.screenHeight = 1440;  // the same drag is half the share of a taller screen
    router.PointerDown(0, {300, 300});
    router.PointerMove(0, {340, 300});
    RunFrames(1);
    EXPECT_FLOAT_EQ(TouchInput::Get().GetAxis("Mouse X"), 20 * router.lookPerPixel);
    // Moves of a pointer that never went down (the mouse hovering) turn nothing.
    router.PointerUp(0, {340, 300});
    router.PointerMove(0, {600, 300});
    RunFrames(1);
    EXPECT_FLOAT_EQ(TouchInput::Get().GetAxis("Mouse X"), 0.0f);
}

TEST_F(WindowInputRouterTest, TypingGoesToTheFocusedFieldAndNotToTheGame) {
    name->Focus();
    ASSERT_TRUE(router.TypingWanted());
    router.Key("R", true);
    // The last letter takes two bytes in UTF-8. Backspace must remove it whole, leaving "Ada" and
    // not half a character.
    router.Text("Adaé");
    router.Key("Backspace", true);
    RunFrames(1);
    EXPECT_EQ(name->text(), "Ada");
    EXPECT_FALSE(TouchInput::Get().GetKey("R"));
    // Return ends the typing at once, without a frame. From here the same R key reaches the game,
    // and text has no field to go to.
    router.Key("Return", true);
    EXPECT_FALSE(router.TypingWanted());
    router.Key("R", true);
    router.Text("ignored");
    RunFrames(1);
    EXPECT_TRUE(TouchInput::Get().GetKey("R"));
    EXPECT_EQ(name->text(), "Ada");
}

TEST_F(WindowInputRouterTest, KeysWalkAndFireAndFocusLossLetsGoOfEverything) {
    router.Key("W", true);
    router.Key("A", true);
    router.Key("F", true);
    router.Key("Left Shift", true);
    router.PointerDown(1, kOnFire);
    RunFrames(1);
    TouchInput& input = TouchInput::Get();
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1.0f);
    EXPECT_TRUE(input.GetButton("Fire1"));
    EXPECT_TRUE(input.GetKey("Left Shift"));

    // A key that does not walk leaves a walk set by someone else (an on-screen stick) alone.
    input.SetAxis("Horizontal", 0.5f);
    // A is still held down, so working the walk out again on this key press would put the axis
    // back to -1 and override the 0.5.
    router.Key("R", true);
    RunFrames(1);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.5f);

    router.ReleaseAll();
    RunFrames(1);
    EXPECT_FALSE(input.GetButton("Fire1"));
    EXPECT_FALSE(input.GetKey("Left Shift"));
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(fire->pressed());
    // ReleaseAll has already forgotten this finger, so its late lift over the button must find
    // nothing to complete.
    router.PointerUp(1, kOnFire);
    EXPECT_EQ(clicks, 0) << "a finger cut off by the focus loss does not click when it lifts";
}

}  // namespace
