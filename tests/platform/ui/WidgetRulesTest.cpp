/*
 * Checks the rules that the widgets keep for themselves: clamping, events only on a real change,
 * one active toggle to a group, and text cut by characters instead of bytes. The tests mostly call
 * the setters directly, record the events in a list and compare the whole list, so a missing,
 * extra or misplaced event fails. Listeners are added after the widget is built, which keeps its
 * initial value out of the list. The slider knob test goes through UiInput, because it concerns
 * where a finger lands.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiHelpers.h"
#include "platform/ui/UiInput.h"
#include "support/EngineFixture.h"

namespace {

using engine::RectSpec;

class WidgetRules : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        root_ = &engine::ui::MakeCanvas(scene()).node();
    }
    engine::Node* root_ = nullptr;
};

// Needs no engine fixture, as an Image can be made on its own.
TEST(Image, FillAmountStaysWithinZeroToOne) {
    struct Case {
        float set;
        float read;
    };
    // NaN has to be handled apart from the range: it fails both comparisons of an ordinary clamp
    // and would pass through it unchanged. Here it reads back as 0.
    const Case cases[] = {{0.3f, 0.3f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {NAN, 0.0f}};
    for (const Case& c : cases) {
        engine::Image image;
        image.SetFillAmount(c.set);
        EXPECT_EQ(image.fillAmount(), c.read) << "set " << c.set;
    }
}

TEST_F(WidgetRules, SliderClampsAndFiresOnlyOnARealChange) {
    engine::Slider& slider = engine::ui::MakeSlider(*root_, "Zoom", RectSpec::Center({400, 40}), 1, 10, 10);
    std::vector<float> changes;
    slider.onValueChanged.AddListener([&](float v) { changes.push_back(v); });

    slider.SetValue(4);
    slider.SetValue(4);    // no change, no event
    slider.SetValue(99);   // clamps to max
    slider.SetValue(-3);   // clamps to min
    slider.SetValue(-30);  // still the min: no event
    EXPECT_EQ(changes, (std::vector<float>{4, 10, 1}));

    // Adds no event, and leaves the value below the coming minimum of 8, so that raising the
    // minimum has something to push.
    slider.SetValueWithoutNotify(6);
    EXPECT_EQ(slider.value(), 6);
    EXPECT_EQ(changes.size(), 3u);

    // Narrowing the range moves the value and says so, as a zoom slider's owner expects.
    slider.SetMinValue(8);
    EXPECT_EQ(slider.value(), 8);
    // The value is 8 and still fits, so this adds no event. Lowering the maximum to 8.5 while the
    // value is 9 does add one.
    slider.SetMaxValue(9);
    slider.SetValue(9);
    slider.SetMaxValue(8.5f);
    EXPECT_EQ(changes, (std::vector<float>{4, 10, 1, 8, 9, 8.5f}));
    // The value sits on the maximum of the range 8 to 8.5, so its normalized position is 1.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 1.0f);

    slider.SetWholeNumbers(true);
    // The range is widened first; with the minimum still at 8, the 3.4 below would be clamped up
    // and never show the rounding.
    slider.SetMinValue(0);
    slider.SetMaxValue(10);
    slider.SetValue(3.4f);
    EXPECT_EQ(slider.value(), 3);
}

TEST_F(WidgetRules, SliderFillAndHandleFollowTheValue) {
    engine::Slider& slider = engine::ui::MakeSlider(*root_, "Zoom", RectSpec::Center({400, 40}), 0, 4, 1);
    // 3 in the range 0 to 4 is 0.75 of the way. The fill stretches to that anchor, while the
    // handle has both its x anchors there, so its anchors move it without stretching it.
    slider.SetValue(3);
    const auto* fill = slider.fillRect->GetComponent<engine::RectLayout>();
    const auto* handle = slider.handleRect->GetComponent<engine::RectLayout>();
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.75f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.75f);
    EXPECT_FLOAT_EQ(handle->anchorMax().x, 0.75f);
}

// The knob is drawn round its value: at either end it stays inside the slider, and a finger
// dragged to a point of the track puts the knob under it.
TEST_F(WidgetRules, SliderKnobStaysInsideAndFollowsTheFinger) {
    engine::Slider& slider =
        engine::ui::MakeSlider(*root_, "Zoom", RectSpec::At({0, 0}, {100, 100}, {400, 40}), 0, 1, 0);
    const engine::UiRect whole = engine::CanvasRectOf(slider.node());
    auto& input = engine_->Service<engine::UiInput>();
    // The slider spans x 100 to 500. The first and last points are too near an end for the knob to
    // centre on them, the middle two are not.
    for (float x : {100.0f, 150.0f, 300.0f, 499.0f}) {
        SCOPED_TRACE(x);
        input.PointerDown(0, {x, 120});
        // Lifts after each point, so every x is tested as a new press and not as a continued drag.
        input.PointerUp(0, {x, 120});
        const engine::UiRect knob = engine::CanvasRectOf(*slider.handleRect);
        EXPECT_GE(knob.x, whole.x - 0.01f);
        EXPECT_LE(knob.x + knob.width, whole.x + whole.width + 0.01f);
        // The knob's centre can come no nearer to an end than half its width. Pressed at x = 100,
        // it rests half a knob to the right of the finger.
        const float expected =
            std::clamp(x, whole.x + knob.width / 2, whole.x + whole.width - knob.width / 2);
        EXPECT_NEAR(knob.center().x, expected, 0.5f);
    }
}

TEST_F(WidgetRules, ToggleGroupKeepsExactlyOneOn) {
    engine::ToggleGroup& group = root_->AddComponent<engine::ToggleGroup>();
    engine::Toggle& a =
        engine::ui::MakeToggle(*root_, "A", "A", RectSpec::At({0, 0}, {0, 0}, {200, 48}), false, &group);
    engine::Toggle& b =
        engine::ui::MakeToggle(*root_, "B", "B", RectSpec::At({0, 0}, {0, 60}, {200, 48}), false, &group);
    engine::Toggle& c =
        engine::ui::MakeToggle(*root_, "C", "C", RectSpec::At({0, 0}, {0, 120}, {200, 48}), false, &group);
    std::vector<std::string> events;
    // Each listener copies the pointer t, since the loop variable changes on every pass, but
    // refers to the one shared events list.
    for (auto* t : {&a, &b, &c}) {
        t->onValueChanged.AddListener(
            [&events, t](bool on) { events.push_back(t->node().name() + (on ? "+" : "-")); });
    }

    RunFrames(1);  // the group starts and turns its first toggle on
    EXPECT_TRUE(a.isOn());
    EXPECT_EQ(events, (std::vector<std::string>{"A+"}));

    // The old toggle reports going off before the new one reports going on, hence "A-" ahead of
    // "B+" in the list below.
    b.SetIsOn(true);
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(b.isOn());
    EXPECT_FALSE(c.isOn());

    // A refused switch-off is silent: the list gains neither "B-" nor a second "B+".
    b.SetIsOn(false);  // the one that is on cannot be switched off
    EXPECT_TRUE(b.isOn());
    EXPECT_EQ(group.ActiveToggles(), (std::vector<engine::Toggle*>{&b}));
    EXPECT_EQ(events, (std::vector<std::string>{"A+", "A-", "B+"}));

    // With this set, the group may be left with no toggle on, and the same call that was refused
    // above now works.
    group.allowSwitchOff = true;
    b.SetIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(WidgetRules, JoiningAGroupWhileOnTurnsTheOthersOff) {
    engine::ToggleGroup& group = root_->AddComponent<engine::ToggleGroup>();
    engine::Toggle& a = engine::ui::MakeToggle(*root_, "A", "", RectSpec::Fill(), true, &group);
    // Made outside the group, so A and B can both be on until SetGroup. The newcomer wins, and the
    // change is there at once, without running a frame.
    engine::Toggle& b = engine::ui::MakeToggle(*root_, "B", "", RectSpec::Fill(), true);
    b.SetGroup(&group);
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(b.isOn());
    // The tick mark shows the state.
    EXPECT_FALSE(a.graphic->activeSelf());
    EXPECT_TRUE(b.graphic->activeSelf());
}

TEST_F(WidgetRules, TextInputCutsWholeCharactersAndReportsEdits) {
    engine::TextInput& input =
        engine::ui::MakeTextInput(*root_, "Name", RectSpec::Center({300, 50}), "Your name", 5);
    std::vector<std::string> changed;
    std::vector<std::string> ended;
    input.onValueChanged.AddListener([&](const std::string& t) { changed.push_back(t); });
    input.onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

    // The limit of 5 counts characters. Counting bytes would stop after the space, because ë alone
    // takes two.
    input.SetText("Zoë Ångström");  // 5 characters, 7 bytes
    EXPECT_EQ(input.text(), "Zoë Å");
    input.SetText("Zoë Åx");  // cut to the same text: no change
    EXPECT_EQ(changed, (std::vector<std::string>{"Zoë Å"}));
    EXPECT_EQ(input.textComponent->text(), "Zoë Å");
    EXPECT_FALSE(input.placeholder->enabled());

    // Focus opens the edit that EndEdit closes and reports. The text goes from "Zoë Å" to "Zoë "
    // to "Zoë" to "Zoëe", each backspace removing a whole character although Å is two bytes long.
    input.Focus();
    input.Backspace();
    input.Backspace();
    input.InsertText("e");
    input.EndEdit();
    input.EndEdit();  // once per focus
    EXPECT_EQ(input.text(), "Zoëe");
    EXPECT_EQ(ended, (std::vector<std::string>{"Zoëe"}));

    input.SetText("");
    EXPECT_TRUE(input.placeholder->enabled());
}

TEST(TextInput, Utf8Helpers) {
    // The four characters take 1, 2, 3 and 4 bytes, so every UTF-8 length is covered. Keeping
    // three of them keeps 6 of the 10 bytes.
    EXPECT_EQ(engine::TextInput::CountUtf8("añ€😀"), 4);
    EXPECT_EQ(engine::TextInput::TruncateUtf8("añ€😀", 3), "añ€");
    // A limit of 0 means no limit, not an empty result.
    EXPECT_EQ(engine::TextInput::TruncateUtf8("abc", 0), "abc");
}

TEST_F(WidgetRules, ListenersOfADestroyedOwnerAreSkipped) {
    engine::Button& button = engine::ui::MakeButton(*root_, "Play", "Play", RectSpec::Center({200, 80}));
    engine::Node& screen = root_->CreateChild("Screen");
    std::vector<std::string> journal;
    auto& owner = screen.AddComponent<testing_support::ProbeComponent>("owner", &journal);
    int ownedCalls = 0;
    int freeCalls = 0;
    // Tied to owner, so it stops being called once owner is gone. The listener without an owner
    // goes on for as long as the button lives.
    button.onClick.AddListener(owner, [&] { ++ownedCalls; });
    button.onClick.AddListener([&] { ++freeCalls; });
    button.Press();
    engine::Destroy(screen);
    // Lets the destruction take effect before the second press, which only the free listener may
    // then count: 1 call against 2.
    RunFrames(1);
    button.Press();
    EXPECT_EQ(ownedCalls, 1);
    EXPECT_EQ(freeCalls, 2);
}

}  // namespace
