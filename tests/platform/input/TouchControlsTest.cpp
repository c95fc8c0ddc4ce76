/*
 * Drives on-screen controls and the desktop mouse and keyboard mapping, then checks what game code
 * would read from TouchInput. Events enter through UiInput or DesktopInputMapping, reach the look
 * area, stick or buttons under the pointer, and show up as axes and buttons once a frame has run.
 * The fixture builds the controls and counts callbacks of the breath and pause buttons. Tests
 * therefore send events first, run a frame, and then read, while callback counts can be read
 * straight after the pointer events.
 */
#include <gtest/gtest.h>

#include "platform/input/DesktopInputMapping.h"
#include "platform/input/LookArea.h"
#include "platform/input/TouchButton.h"
#include "platform/input/TouchInput.h"
#include "platform/input/WalkStick.h"
#include "platform/ui/UiHelpers.h"
#include "platform/ui/UiInput.h"
#include "support/EngineFixture.h"

using engine::RectSpec;
using engine::TouchInput;
using engine::UiInput;

namespace {

// A play screen cut down to its controls: the look area under everything, a walk stick at the left,
// fire and breath buttons at the right, and one ordinary UI button.
class TouchControlsTest : public testing_support::EngineFixture {
  protected:
    // Center takes a size and an offset from the canvas centre, with y growing downwards. The
    // tests aim at centre (640, 360) plus that offset: fire at {490, 210} is touched at {1130,
    // 570}, and pause at {0, -300} at {640, 60}. Moving a control here means moving those points
    // too.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Canvas& canvas = engine::ui::MakeCanvas(scene());
        engine::Node& look =
            engine::ui::MakeImage(canvas.node(), "Look", RectSpec::Fill(), engine::colors::kClear).node();
        // The look area fills the canvas and is added before the controls, which lie over it. A
        // press at a point that no control covers lands on the view.
        lookArea = &look.AddComponent<engine::LookArea>();
        engine::Node& stickNode =
            engine::ui::MakeImage(canvas.node(), "Stick", RectSpec::Center({240, 240}, {-490, 210})).node();
        stick = &stickNode.AddComponent<engine::WalkStick>();
        engine::Node& fireNode =
            engine::ui::MakeImage(canvas.node(), "Fire", RectSpec::Center({160, 160}, {490, 210})).node();
        fire = &fireNode.AddComponent<engine::TouchButton>();
        fire->button = "Fire1";
        engine::Node& breathNode =
            engine::ui::MakeImage(canvas.node(), "Breath", RectSpec::Center({120, 120}, {490, 10})).node();
        breath = &breathNode.AddComponent<engine::TouchButton>();
        breath->onPress = [this] { ++breathPresses; };
        breath->onRelease = [this] { ++breathReleases; };
        pause = &engine::ui::MakeButton(canvas.node(), "Pause", "II", RectSpec::Center({100, 80}, {0, -300}));
        pause->onClick.AddListener([this] { ++pauseClicks; });
        RunFrames(1);
    }
    UiInput& ui() { return engine::Service<UiInput>(); }
    // These point at components that live on scene nodes, and SetUp fills them in. The fixture
    // does not own them.
    engine::LookArea* lookArea = nullptr;
    engine::WalkStick* stick = nullptr;
    engine::TouchButton* fire = nullptr;
    engine::TouchButton* breath = nullptr;
    engine::Button* pause = nullptr;
    int breathPresses = 0, breathReleases = 0, pauseClicks = 0;
};

TEST_F(TouchControlsTest, ThreeFingersWalkTurnAndFireAtOnce) {
    TouchInput& input = TouchInput::Get();
    ASSERT_TRUE(ui().PointerDown(1, {150, 570}));   // thumb on the stick
    ASSERT_TRUE(ui().PointerDown(2, {640, 300}));   // finger on the view
    ASSERT_TRUE(ui().PointerDown(3, {1130, 570}));  // finger on fire
    // From y 570 to 480 is 90 units of travel, which must already read as full deflection. Screen
    // y falls while Vertical rises.
    ui().PointerMove(1, {150, 480});                // push the stick all the way up
    ui().PointerMove(2, {660, 290});                // drag right and up
    RunFrames(1);
    EXPECT_NEAR(input.GetAxis("Vertical"), 1.0f, 1e-4f);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.0f, 1e-4f);
    // The drag is (20, -10) in canvas units. Mouse X keeps its sign and Mouse Y is flipped, so
    // dragging up gives a positive value.
    EXPECT_NEAR(input.GetAxis("Mouse X"), 20 * lookArea->unitsPerCanvasUnit, 1e-4f);
    EXPECT_NEAR(input.GetAxis("Mouse Y"), 10 * lookArea->unitsPerCanvasUnit, 1e-4f);
    EXPECT_TRUE(input.GetButton("Fire1"));

    ui().PointerUp(3, {1130, 570});
    ui().PointerUp(1, {150, 480});
    RunFrames(1);
    EXPECT_FALSE(input.GetButton("Fire1"));
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);  // the finger on the view held still
}

// A nudge to fine-aim in the scope is the smallest drag there is: it must turn, never shoot.
TEST_F(TouchControlsTest, APressOnTheViewOnlyEverLooksHoweverSmallTheDrag) {
    struct Case {
        const char* name;
        int pointer;
        glm::vec2 drag;
    };
    const Case cases[] = {
        {"mouse click without a drag", 0, {0, 0}}, {"mouse nudge of two units", 0, {2, 0}},
        {"mouse drag of six units", 0, {6, 0}},    {"finger nudge of one unit", 2, {1, 0}},
        {"long mouse drag", 0, {60, 0}},
    };
    TouchInput& input = TouchInput::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec2 from{640, 300};
        // Press, move and release all arrive before the frame runs, so that frame has to report
        // the whole drag although the pointer is already up.
        ui().PointerDown(c.pointer, from);
        ui().PointerMove(c.pointer, from + c.drag);
        ui().PointerUp(c.pointer, from + c.drag);
        RunFrames(1);
        EXPECT_FALSE(input.GetButton("Fire1"));
        EXPECT_NEAR(input.GetAxis("Mouse X"), c.drag.x * lookArea->unitsPerCanvasUnit, 1e-5f);
        // A second frame catches a shot that would be reported one frame late.
        RunFrames(1);
        EXPECT_FALSE(input.GetButton("Fire1"));
    }
}

TEST_F(TouchControlsTest, BreathButtonCallsOnPressAndOnReleaseOnce) {
    ui().PointerDown(4, {1130, 370});
    // The button counts as pressed from the first finger down to the last finger up, so onRelease
    // has to wait for pointer 5 even though pointer 4 started the press.
    ui().PointerDown(5, {1140, 380});  // a second finger on it changes nothing
    EXPECT_EQ(breathPresses, 1);
    ui().PointerUp(4, {1130, 370});
    EXPECT_EQ(breathReleases, 0);
    ui().PointerUp(5, {1140, 380});
    EXPECT_EQ(breathReleases, 1);
}

TEST_F(TouchControlsTest, HidingAHeldFireButtonLetsGo) {
    ui().PointerDown(3, {1130, 570});
    RunFrames(1);
    ASSERT_TRUE(TouchInput::Get().GetButton("Fire1"));
    // Pointer 3 is never lifted, so the release can come only from the node being hidden.
    // Otherwise the weapon would go on firing with no control left to stop it.
    fire->node().SetActive(false);
    RunFrames(1);
    EXPECT_FALSE(TouchInput::Get().GetButton("Fire1"));
}

TEST_F(TouchControlsTest, DesktopMouseFiresOverTheViewAndClicksTheUi) {
    auto& desktop = engine::DesktopInputMapping::Get();
    TouchInput& input = TouchInput::Get();
    using B = engine::DesktopInputMapping::MouseButton;
    desktop.MouseDown(B::Left, {640, 300});
    RunFrames(1);
    EXPECT_TRUE(input.GetButtonDown("Fire1"));
    desktop.MouseUp(B::Left, {640, 300});
    desktop.MouseDown(B::Left, {640, 60});  // on the pause button: a click, not a shot
    desktop.MouseUp(B::Left, {640, 60});
    RunFrames(1);
    // A press and release on Fire1 between two frames would still read as held in the next frame,
    // so false here shows that the pause button kept the click from the weapon.
    EXPECT_FALSE(input.GetButton("Fire1"));
    EXPECT_EQ(pauseClicks, 1);

    // This move and the one after the right button goes down are both 30 wide. The axis must come
    // out as 30 and not 60, which shows the first was dropped.
    desktop.MouseMove({0, 0}, {30, 0});  // plain movement does not turn
    desktop.MouseDown(B::Right, {640, 300});
    desktop.MouseMove({0, 0}, {30, -10});
    desktop.MouseWheel(1.0f);
    desktop.KeyDown("W");
    desktop.KeyDown("D");
    desktop.KeyDown("Left Shift");
    RunFrames(1);
    EXPECT_NEAR(input.GetAxis("Mouse X"), 30 * desktop.mouseLookScale, 1e-5f);
    EXPECT_NEAR(input.GetAxis("Mouse Y"), 10 * desktop.mouseLookScale, 1e-5f);
    EXPECT_GT(input.GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_EQ(input.GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
    EXPECT_TRUE(input.GetKey("Left Shift"));
    // No KeyUp is sent for W, D or Left Shift. Losing focus must let go of them, because their
    // release could go to another window.
    desktop.FocusLost();
    RunFrames(1);
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(input.GetKey("Left Shift"));
}

}  // namespace
