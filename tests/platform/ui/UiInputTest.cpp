/*
 * Drives UiInput with pointer, key and text calls and checks which control answers. The fixture
 * builds a canvas before each test, and each button made through ButtonAt appends its name to
 * clicks_ when clicked, so a test compares one ordered list of names. The bool that a pointer call
 * returns tells whether the UI took the pointer; false leaves it to the touch layer. Ownership is
 * settled at PointerDown, and later moves and lifts follow it wherever the pointer goes.
 */
#include "platform/ui/UiInput.h"

#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiHelpers.h"
#include "support/EngineFixture.h"

namespace {

using engine::RectSpec;
namespace ui = engine::ui;

// A 1280x720 canvas; buttons are 200x100 placed by their top-left corner.
class UiInputTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas_ = &ui::MakeCanvas(scene());
    }
    engine::UiInput& input() { return engine_->Service<engine::UiInput>(); }
    // The listener copies name, because the reference may be to a temporary that is gone by the
    // time of the click. It also holds the fixture's this pointer, so a button must not be clicked
    // after its test has ended.
    engine::Button& ButtonAt(engine::Node& parent, const std::string& name, glm::vec2 topLeft) {
        engine::Button& button =
            ui::MakeButton(parent, name, name, RectSpec::At({0, 0}, topLeft, {200, 100}));
        button.onClick.AddListener([this, name] { clicks_.push_back(name); });
        return button;
    }
    // Returns only what PointerDown said and drops the result of PointerUp. True means that the UI
    // took the pointer, not that a button clicked: a locked button gives true and adds nothing to
    // clicks_.
    bool Tap(glm::vec2 at, int pointer = 0) {
        const bool taken = input().PointerDown(pointer, at);
        input().PointerUp(pointer, at);
        return taken;
    }

    engine::Canvas* canvas_ = nullptr;
    // Names in the order of the clicks, duplicates kept, so a second click on the same button
    // shows as a second entry.
    std::vector<std::string> clicks_;
};

TEST_F(UiInputTest, TheTopmostControlUnderThePointerGetsTheClick) {
    engine::Node& root = canvas_->node();
    ButtonAt(root, "Under", {100, 100});
    ButtonAt(root, "Over", {150, 150});  // a later sibling draws on top
    engine::Button& parent = ButtonAt(root, "Parent", {600, 100});
    ButtonAt(parent.node(), "Child", {0, 0});  // a child draws over its parent

    // Under covers x 100 to 300 and y 100 to 200, Over covers x 150 to 350 and y 150 to 250. The
    // point (160, 160) is in both, (110, 110) in Under alone.
    EXPECT_TRUE(Tap({160, 160}));
    EXPECT_TRUE(Tap({110, 110}));
    // Child has its parent's size and sits at its corner, so it covers the parent completely and
    // both of these taps, near opposite corners, go to Child.
    EXPECT_TRUE(Tap({610, 110}));
    EXPECT_TRUE(Tap({790, 190}));
    EXPECT_EQ(clicks_, (std::vector<std::string>{"Over", "Under", "Child", "Child"}));
}

TEST_F(UiInputTest, InactiveHiddenAndNonInteractableControlsAreSkippedOrInert) {
    engine::Node& root = canvas_->node();
    ButtonAt(root, "Back", {100, 100});
    engine::Button& hidden = ButtonAt(root, "Hidden", {100, 100});
    hidden.node().SetActive(false);
    engine::Button& ghost = ButtonAt(root, "Ghost", {100, 100});
    // The image and the label are separate graphics, so both are switched off to leave nothing of
    // Ghost that could catch the pointer.
    ghost.node().GetComponent<engine::Image>()->raycastTarget = false;
    ghost.node().Child("Text")->GetComponent<engine::Text>()->raycastTarget = false;

    // All three buttons share one rectangle. Back is the lowest, so it can be reached only if both
    // Hidden and Ghost are passed over.
    EXPECT_TRUE(Tap({150, 150}));
    EXPECT_EQ(clicks_, (std::vector<std::string>{"Back"}));

    // A control that cannot be used still takes the pointer, so the touch layer
    // does not turn the view behind a greyed-out button.
    engine::Button& locked = ButtonAt(root, "Locked", {100, 100});
    locked.SetInteractable(false);
    EXPECT_TRUE(Tap({150, 150}));
    EXPECT_EQ(clicks_.size(), 1u);

    // A group that lets pointers through, and one that locks its controls.
    auto& passThrough = locked.node().AddComponent<engine::CanvasGroup>();
    // With Locked letting pointers through, and Hidden and Ghost still out of play, the tap falls
    // to Back and makes the second click.
    passThrough.blocksRaycasts = false;
    EXPECT_TRUE(Tap({150, 150}));
    EXPECT_EQ(clicks_.back(), "Back");
    // This group sits on the canvas root, so its lock reaches Back, which has no group of its own.
    // The tap is still taken, but the count stays at two.
    root.AddComponent<engine::CanvasGroup>().interactable = false;
    EXPECT_TRUE(Tap({150, 150}));
    EXPECT_EQ(clicks_.size(), 2u);
}

TEST_F(UiInputTest, APointerOffTheUiIsLeftToTheTouchLayer) {
    ButtonAt(canvas_->node(), "Play", {100, 100});
    ui::MakePanel(canvas_->node(), "ClearContainer", RectSpec::Fill());  // see-through: takes nothing
    // Pointer 3 goes down clear of Play, so the UI does not own it, and its move and lift have to
    // report false as well.
    EXPECT_FALSE(input().PointerDown(3, {900, 500}));
    EXPECT_FALSE(input().OwnsPointer(3));
    EXPECT_FALSE(input().PointerMove(3, {950, 500}));
    EXPECT_FALSE(input().PointerUp(3, {950, 500}));
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(UiInputTest, EachFingerKeepsTheControlItPressed) {
    engine::Node& root = canvas_->node();
    engine::Button& fire = ButtonAt(root, "Fire", {1000, 500});
    ButtonAt(root, "Reload", {100, 500});

    EXPECT_TRUE(input().PointerDown(1, {1050, 550}));
    EXPECT_TRUE(input().PointerDown(2, {150, 550}));
    EXPECT_TRUE(fire.pressed());
    // Finger 1 slides off Fire and over Reload: still Fire's, no click for either.
    EXPECT_TRUE(input().PointerMove(1, {160, 560}));
    EXPECT_TRUE(input().OwnsPointer(1));
    // The lift is inside Reload, which finger 2 is holding. A click needs press and lift on the
    // same control by the same finger, so neither button fires here.
    input().PointerUp(1, {160, 560});
    EXPECT_FALSE(fire.pressed());
    EXPECT_TRUE(clicks_.empty());
    // Finger 2 lifts where it pressed.
    input().PointerUp(2, {150, 550});
    EXPECT_EQ(clicks_, (std::vector<std::string>{"Reload"}));
    EXPECT_FALSE(input().OwnsPointer(2));
}

TEST_F(UiInputTest, AHigherCanvasIsOnTop) {
    engine::Canvas& overlay = ui::MakeCanvas(scene(), "Overlay", 10);
    ButtonAt(overlay.node(), "OverlayButton", {100, 100});
    ButtonAt(canvas_->node(), "Below", {100, 100});  // built later, but on a lower canvas
    Tap({150, 150});
    EXPECT_EQ(clicks_, (std::vector<std::string>{"OverlayButton"}));
}

TEST_F(UiInputTest, PointersAreInScreenPixelsOnAScaledCanvas) {
    // Twice the 1280x720 canvas in each direction gives 2 pixels a unit, so the button covers x
    // 200 to 600 and y 200 to 400 in pixels. Pixel (250, 250) is canvas (125, 125), inside it.
    engine_->Service<engine::UiScreen>().SetSize({2560, 1440});
    ButtonAt(canvas_->node(), "Play", {100, 100});
    EXPECT_FALSE(Tap({150, 150}));  // canvas (75, 75): beside the button
    EXPECT_TRUE(Tap({250, 250}));
    EXPECT_EQ(clicks_, (std::vector<std::string>{"Play"}));
}

TEST_F(UiInputTest, DraggingASliderFollowsTheFinger) {
    engine::Slider& slider =
        ui::MakeSlider(canvas_->node(), "Zoom", RectSpec::At({0, 0}, {100, 100}, {400, 40}), 0, 8, 8);
    // The track spans x 100 to 500, so 300 is its middle and gives half of 0 to 8. The slider
    // starts at 8, which shows that the press alone moves the value.
    input().PointerDown(0, {300, 120});
    EXPECT_FLOAT_EQ(slider.value(), 4);
    // Off the slider, still dragging it; the knob travels the track less half a knob at each end.
    const float travel = 400.0f - 36.0f;
    // The knob's centre runs from x = 118 over 364 units. An eighth of that is 45.5, so x = 163.5
    // stands for 1 in the range 0 to 8.
    input().PointerMove(0, {100.0f + 18.0f + travel / 8.0f, 400});
    EXPECT_FLOAT_EQ(slider.value(), 1);
    // Left of the track altogether: the value stops at the minimum and does not go negative.
    input().PointerMove(0, {0, 400});
    EXPECT_FLOAT_EQ(slider.value(), 0);
    input().PointerUp(0, {0, 400});
}

TEST_F(UiInputTest, TypingGoesToTheFocusedFieldUntilATapElsewhere) {
    engine::TextInput& field =
        ui::MakeTextInput(canvas_->node(), "Name", RectSpec::At({0, 0}, {100, 100}, {300, 60}), "Name");
    std::vector<std::string> ended;
    field.onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    Tap({150, 120});
    EXPECT_EQ(input().FocusedInput(), &field);
    // The three edits give "Ada", then "Ad", then "Ada" again, so the final text also proves that
    // the backspace arrived.
    input().TextEntered("Ada");
    input().KeyBackspace();
    input().TextEntered("a");
    // The press alone takes the focus away; no lift is needed. Text entered after it has no field
    // to go to and is dropped.
    input().PointerDown(0, {900, 600});  // a tap on nothing ends the edit
    EXPECT_EQ(input().FocusedInput(), nullptr);
    input().TextEntered("ignored");
    EXPECT_EQ(field.text(), "Ada");
    EXPECT_EQ(ended, (std::vector<std::string>{"Ada"}));
}

TEST_F(UiInputTest, ATapNamesWhatStoppedIt) {
    engine::Node& root = canvas_->node();
    engine::Button& play = ButtonAt(root, "Play", {100, 100});
    // An empty string means that the click went through; otherwise the answer is the reason it did
    // not.
    EXPECT_EQ(input().Tap(play), "");
    EXPECT_EQ(clicks_, (std::vector<std::string>{"Play"}));

    // The colour makes this panel take pointers, unlike a clear one. The answer names the covering
    // node by its path from the canvas.
    ui::MakePanel(root, "Dialog", RectSpec::Fill(), engine::Rgb(0x000000, 0.6f));
    EXPECT_EQ(input().Tap(play), "is covered by Canvas/Dialog");
    // Uncovers Play, so that the answers below concern the button itself. Each state is likewise
    // undone before the next one is tried.
    root.Child("Dialog")->SetActive(false);

    play.SetInteractable(false);
    EXPECT_EQ(input().Tap(play), "is not interactable");
    play.SetInteractable(true);
    play.node().SetActive(false);
    EXPECT_EQ(input().Tap(play), "is inactive");
    play.node().SetActive(true);
    play.node().GetComponent<engine::RectLayout>()->SetAnchoredPosition({5000, 100});
    EXPECT_EQ(input().Tap(play), "is off screen");
    EXPECT_EQ(clicks_.size(), 1u);
}

TEST_F(UiInputTest, AClickThatDestroysItsButtonIsSafe) {
    engine::Button& close = ButtonAt(canvas_->node(), "Close", {100, 100});
    // Asks for the button's destruction while its own onClick is still being delivered. The node
    // is looked for only after a frame has run.
    close.onClick.AddListener([&close] { engine::Destroy(close.node()); });
    EXPECT_TRUE(Tap({150, 150}));
    RunFrames(1);
    EXPECT_EQ(canvas_->node().Child("Close"), nullptr);
    EXPECT_FALSE(Tap({150, 150}));
}

}  // namespace

namespace {

// A finger finds a control where it is drawn: moved clear of a notch, and on a short screen's sheet.
TEST_F(UiInputTest, TouchesFindControlsWhereTheSafeAreaAndAShortScreenPutThem) {
    engine::Button& kept = ButtonAt(canvas_->node(), "Kept", {0, 300});
    ui::KeepInSafeArea(kept.node());
    engine::Button& moved = ButtonAt(canvas_->node(), "Moved", {600, 500});
    ui::OnShortScreens(moved.node(), RectSpec::At({0, 0}, {600, 100}, {200, 100}));
    auto& screen = engine_->Service<engine::UiScreen>();
    screen.SetSize({1688, 780});
    screen.SetPixelsPerPoint(2.0f);  // 4/3 pixels a unit: 1266 x 585 units
    // 88 pixels on the left are 66 units, so Kept, laid out from x = 0, has to shift right: x = 30
    // is under the notch and x = 90 is clear of it.
    screen.SetSafeInsets({88, 0, 0, 0});
    const float pixelsPerUnit = 4.0f / 3.0f;
    EXPECT_FALSE(Tap(glm::vec2(30, 350) * pixelsPerUnit)) << "under the notch, where it would have been";
    EXPECT_TRUE(Tap(glm::vec2(90, 350) * pixelsPerUnit));
    // The centre of Moved in its normal layout, which must now be empty; the short-screen layout
    // puts that centre at (700, 150).
    EXPECT_FALSE(Tap(glm::vec2(700, 550) * pixelsPerUnit));
    EXPECT_TRUE(Tap(glm::vec2(700, 150) * pixelsPerUnit));
    EXPECT_EQ(clicks_, (std::vector<std::string>{"Kept", "Moved"}));
}

}  // namespace
