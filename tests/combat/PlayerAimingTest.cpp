#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "AimingFixture.h"
#include "combat/LungsSettings.h"
#include "combat/SenstivitySettings.h"
#include "combat/SliderSettings.h"
#include "content/rifles/RifleModels.h"
#include "platform/core/GameClock.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"

using aiming_test::AimingFixture;

namespace {

class PlayerAimingTest : public AimingFixture {};

// One frame of look input: how far the view turned, in units of the kit's own sensitivity.
TEST_F(PlayerAimingTest, LookScalesTheHorizontalBySTwiceAndTheVerticalOnce) {
    struct Case {
        float stored;
        float horizontal, vertical;
    };
    // The stored value over 5 is the factor s; vertical turns by s and horizontal by s squared.
    // Stored 10 gives s = 2, so 4 across and 2 up; stored 2.5 gives s = 0.5, so 0.25 and 0.5.
    for (const Case c : {Case{5.0f, 1.0f, 1.0f}, Case{10.0f, 4.0f, 2.0f}, Case{2.5f, 0.25f, 0.5f}}) {
        SCOPED_TRACE(c.stored);
        PlayerPrefsManager::SetSensitivity(c.stored);
        Build();
        const float yaw = controller().yaw(), pitch = controller().pitch();
        touch().AddAxisDelta("Mouse X", 1.0f);
        touch().AddAxisDelta("Mouse Y", 1.0f);
        RunFrames(1);
        // Dividing by the controller's own sensitivity leaves only the player's factor, so tuning
        // the controller does not break the expected numbers.
        const float kit = controller().sensitivity;
        EXPECT_NEAR((controller().yaw() - yaw) / kit, c.horizontal, 1e-4f);
        EXPECT_NEAR((controller().pitch() - pitch) / kit, c.vertical, 1e-4f);
        TakeDown();
    }
}

TEST_F(PlayerAimingTest, SensitivityPanelShowsHalvesToEvenAndAppliesTheUnroundedValue) {
    Build();
    engine::Node& pause = engine::ui::MakeNode(*engine::FindNode("Canvas"), "Pause");
    // The panel is built under a hidden parent so that each later activation counts as an opening.
    pause.SetActive(false);
    SenstivitySettings& panel = content::BuildSensitivityPanel(pause, engine::RectSpec::Fill());
    struct Case {
        float stored, shown;
    };
    // Ties go to the even neighbour: 2.5 shows 2 and 4.5 shows 4, while 3.5 also shows 4. The 7.2
    // case is ordinary rounding.
    for (const Case c : {Case{2.5f, 2.0f}, Case{3.5f, 4.0f}, Case{4.5f, 4.0f}, Case{7.2f, 7.0f}}) {
        SCOPED_TRACE(c.stored);
        PlayerPrefsManager::SetSensitivity(c.stored);
        pause.SetActive(true);  // opening the panel runs Init
        EXPECT_EQ(panel.sen, c.shown);
        EXPECT_EQ(panel.slider->value(), c.shown);
        // The applied factor comes from the stored number, not the shown one: 2.5 gives 0.5
        // although the panel reads 2.
        EXPECT_FLOAT_EQ(input().sensitivityVariable, c.stored / 5.0f);
        EXPECT_FLOAT_EQ(PlayerPrefsManager::GetSensitivity(), c.stored);  // opening stores nothing
        pause.SetActive(false);
    }
    pause.SetActive(true);
    panel.slider->SetValue(8.0f);  // the player drags: Test stores and applies
    EXPECT_FLOAT_EQ(PlayerPrefsManager::GetSensitivity(), 8.0f);
    EXPECT_FLOAT_EQ(input().sensitivityVariable, 1.6f);
}

TEST_F(PlayerAimingTest, HeldFireShootsAtTheRiflesOwnRateAndATapFiresOnce) {
    for (int index : {0, 2}) {
        SCOPED_TRACE(index);
        Build(index);
        const engine::RifleSpec sheet = content::RifleModels::Sheet(index);
        const double seconds = 2.0;
        // The first shot leaves at once, hence the plus one, and an emptied magazine caps the
        // count. An interval of 0.6 s, for example, would give shots at 0, 0.6, 1.2 and 1.8 s: 2 /
        // 0.6 truncates to 3, plus 1 is 4.
        const int expected = std::min(sheet.magazineSize, static_cast<int>(seconds / sheet.fireInterval) + 1);
        touch().PressButton("Fire1");
        RunFor(seconds - 0.01);
        touch().ReleaseButton("Fire1");
        EXPECT_EQ(rifle().shotsFired(), expected);

        // Waits out both the shot interval and a possible reload, so that the tap below meets a
        // rifle that is ready to fire.
        RunFor(sheet.fireInterval + sheet.reloadTime + 0.1);
        const int before = rifle().shotsFired();
        // Press and release arrive with no frame between them, so the tap must be remembered until
        // the next frame rather than read as a held state.
        touch().PressButton("Fire1");
        touch().ReleaseButton("Fire1");
        RunFor(1.0);
        EXPECT_EQ(rifle().shotsFired(), before + 1);
        TakeDown();
    }
}

TEST_F(PlayerAimingTest, EachSniperHasItsOwnZoomSliderMinimum) {
    struct Case {
        int sniper;
        float minimum;
    };
    // Index -1 names no sniper and keeps the 4.5 placed in the scene; index 4 expects the same
    // number.
    for (const Case c : {Case{0, 6}, Case{1, 2}, Case{2, 8}, Case{3, 1}, Case{4, 4.5f}, Case{-1, 4.5f}}) {
        SCOPED_TRACE(c.sniper);
        PlayerPrefsManager::SetCurrentlySelectedPlayer(c.sniper);
        engine::Node& node = MakeNode("Zoom", false);
        engine::Slider& slider = node.AddComponent<engine::Slider>();
        slider.SetMaxValue(10.0f);
        slider.SetMinValue(4.5f);  // as placed in the scene
        node.AddComponent<SliderSettings>().slider = slider;
        node.SetActive(true);
        EXPECT_EQ(slider.minValue(), c.minimum);
        engine::Destroy(node);
        RunFrames(1);
    }
}

TEST_F(PlayerAimingTest, ZoomSliderOffItsMaximumRaisesTheScopeAndBackAtItLowersIt) {
    Build(1);
    engine::Slider& zoom = *engine::Ref<engine::Slider>(Ui("Zoom").GetComponent<engine::Slider>());
    ASSERT_EQ(zoom.value(), zoom.maxValue());
    zoom.SetValue(4.0f);
    RunFor(1.0);
    EXPECT_TRUE(rifle().scoped());
    EXPECT_NEAR(eye().fieldOfView, 9.25f, 0.05f);  // three quarters of the way from 22 to 5 degrees
    EXPECT_TRUE(Ui("ScopeOverlay").activeSelf());
    zoom.SetValue(zoom.maxValue());
    RunFor(1.0);
    EXPECT_FALSE(rifle().scoped());
    EXPECT_NEAR(eye().fieldOfView, weapons().normalFieldOfView, 0.05f);
    EXPECT_FALSE(Ui("ScopeOverlay").activeSelf());

    zoom.SetValue(3.0f);
    RunFrames(2);
    ASSERT_TRUE(rifle().scoped());
    Ui("Zoom").SetActive(false);  // hiding the slider puts it back at rest: the scope comes down
    RunFrames(2);
    EXPECT_EQ(zoom.value(), zoom.maxValue());
    EXPECT_FALSE(rifle().scoped());
}

// Every handle position between rest and the lowest stop shows a view of its own, from the rifle's
// widest to its narrowest, in the frame the handle gets there, and nothing moves it afterwards.
TEST_F(PlayerAimingTest, TheScopeShowsExactlyTheSlidersValueForEveryRifle) {
    for (int sniper = 0; sniper < 4; ++sniper) {
        SCOPED_TRACE(sniper);
        Build(sniper);
        engine::Slider& zoom = *PlayerUIManager::instance->slider;
        const std::vector<float>& fovs = rifle().sheet.zoomFovs;
        float last = 1000.0f;
        constexpr int kStops = 24;
        for (int i = 0; i <= kStops; ++i) {
            const float value =
                zoom.maxValue() - 0.02f - (zoom.maxValue() - 0.02f - zoom.minValue()) * i / kStops;
            zoom.SetValue(value);
            RunFrames(1);
            ASSERT_TRUE(rifle().scoped());
            const float shown = eye().fieldOfView;
            EXPECT_LT(shown, last) << "at " << value << ": a handle that moved shows a new view";
            last = shown;
            RunFor(0.5);
            EXPECT_EQ(eye().fieldOfView, shown) << "at " << value << ": the view moved with no input";
        }
        EXPECT_NEAR(last, fovs.back(), 0.01f) << "the lowest stop is full zoom";
        zoom.SetValue(zoom.maxValue() - 0.02f);
        RunFrames(1);
        EXPECT_NEAR(eye().fieldOfView, fovs.front(), 0.1f) << "just off rest is the widest view";
        zoom.SetValue(zoom.maxValue());
        RunFrames(1);
        EXPECT_FALSE(rifle().scoped());
        EXPECT_EQ(eye().fieldOfView, weapons().normalFieldOfView) << "at rest the plain view, at once";
        TakeDown();
    }
}

// The slider keeps the range of the rifle in hand when it is shown again (after the pause menu or
// the bullet camera), not the range of the rifle the profile chose before the player switched.
TEST_F(PlayerAimingTest, TheSliderShownAgainKeepsTheRangeOfTheRifleInHand) {
    for (int rifle : {1, 2, 3}) {
        PlayerPrefsManager::SetUnlockPlayer(rifle, PlayerPrefsManager::Yes);
    }
    Build(0);
    engine::Slider& zoom = *PlayerUIManager::instance->slider;
    ASSERT_EQ(zoom.minValue(), SliderSettings::MinimumFor(0));
    weapons().NextRifle();
    ASSERT_EQ(weapons().currentIndex(), 1);
    EXPECT_EQ(zoom.minValue(), SliderSettings::MinimumFor(1));
    Ui("Zoom").SetActive(false);
    RunFrames(1);
    Ui("Zoom").SetActive(true);
    RunFrames(1);
    EXPECT_EQ(zoom.minValue(), SliderSettings::MinimumFor(1));
    zoom.SetValue(zoom.minValue());
    RunFrames(1);
    EXPECT_NEAR(eye().fieldOfView, rifle().sheet.zoomFovs.back(), 0.01f);
}

// The range words sit out toward the lens's edge, level with their marks, at every zoom: none
// stands in the middle of the view where the target is.
TEST_F(PlayerAimingTest, TheRangeWordsStayOffTheCentreOfTheView) {
    Build(1);
    engine::Slider& zoom = *PlayerUIManager::instance->slider;
    const engine::UiRect lens = engine::CanvasRectOf(Ui("ScopeOverlay/Lens"));
    for (float value : {9.5f, 6.0f, zoom.minValue()}) {
        SCOPED_TRACE(value);
        zoom.SetValue(value);
        RunFrames(2);
        for (int mark = 1; mark <= 4; ++mark) {
            engine::Node& tick = Ui("ScopeOverlay/HoldOver/Mark" + std::to_string(mark));
            const engine::UiRect words = engine::CanvasRectOf(*tick.Child("Range"));
            const engine::UiRect at = engine::CanvasRectOf(tick);
            EXPECT_GE(words.x - lens.center().x, 120.0f) << "mark " << mark;
            EXPECT_LE(words.x + words.width, lens.x + lens.width) << "inside the lens";
            EXPECT_NEAR(words.center().y, at.center().y, 1.0f) << "level with its mark";
        }
    }
}

// The wheel works the zoom steps, and the on-screen slider follows so the two never disagree.
TEST_F(PlayerAimingTest, WheelStepsThroughTheZoomListAndTheSliderFollows) {
    Build(1);  // zoom list 22, 15, 10, 5 degrees
    engine::Slider& zoom = *PlayerUIManager::instance->slider;
    auto wheel = [&](float notches) {
        touch().AddAxisDelta("Mouse ScrollWheel", notches);
        RunFrames(1);
        RunFor(1.0);
    };
    wheel(0.1f);  // from rest, one notch up raises the scope at the next step
    EXPECT_TRUE(rifle().scoped());
    EXPECT_EQ(rifle().zoomStep(), 1);
    EXPECT_NEAR(eye().fieldOfView, 15.0f, 0.1f);
    for (int i = 0; i < 4; ++i) {
        wheel(0.1f);
    }
    EXPECT_EQ(rifle().zoomStep(), 3);
    EXPECT_NEAR(eye().fieldOfView, 5.0f, 0.1f);
    EXPECT_NEAR(zoom.value(), zoom.minValue(), 0.01f) << "the narrowest step is the lowest stop";

    zoom.SetValue(4.2f);  // the player drags the slider: the step follows to the nearest view
    RunFrames(1);
    EXPECT_EQ(rifle().zoomStep(), 2);
    wheel(-0.1f);
    wheel(-0.1f);
    EXPECT_EQ(rifle().zoomStep(), 0);
    EXPECT_TRUE(rifle().scoped());
    wheel(-0.1f);  // past the widest step the scope comes down
    EXPECT_EQ(zoom.value(), zoom.maxValue());
    EXPECT_FALSE(rifle().scoped());
}

TEST_F(PlayerAimingTest, TheBreathMeterDrainsAndRestoresTheSwayByItselfWhileStillHeld) {
    Build();
    auto& ui = engine::Service<engine::UiInput>();
    engine::Node& breath = Ui("Breath");
    LungsSettings& lungs = *breath.GetComponent<LungsSettings>();
    engine::Image& meter = *lungs.lungsImage;
    EXPECT_FALSE(meter.node().activeSelf());
    // The press must land on the control, or the rest of the test means nothing. Sway is checked
    // straight after it with no frame run, so the press itself has to switch sway off.
    ASSERT_TRUE(ui.PointerDown(7, breath.GetComponent<engine::RectLayout>()->CanvasRect().center()));
    EXPECT_FALSE(controller().sway);
    EXPECT_TRUE(meter.node().activeSelf());
    RunFor(1.0);
    // The meter loses its speed value each second, so a full one lasts 1 / speed seconds.
    EXPECT_NEAR(meter.fillAmount(), 1.0f - lungs.speed, 0.02f);
    EXPECT_FALSE(controller().sway);
    // Together with the second already spent, this passes the end of the breath by a full second.
    RunFor(1.0 / lungs.speed);
    EXPECT_TRUE(controller().sway);  // out of breath, though the finger is still down
    EXPECT_FALSE(lungs.startCounting);
    EXPECT_FALSE(meter.node().activeSelf());
    EXPECT_EQ(meter.fillAmount(), 1.0f);
}

// The desktop's key holds the breath as the button does, and shows it on the button: pressed in,
// its words changed, the ring draining; and it lasts no longer than the button's hold.
TEST_F(PlayerAimingTest, TheBreathKeyShowsOnTheButtonAndRunsOutLikeIt) {
    Build();
    engine::Node& breath = Ui("Breath");
    LungsSettings& lungs = *breath.GetComponent<LungsSettings>();
    engine::Image& face = *breath.GetComponent<engine::Image>();
    engine::Text& words = *breath.GetComponentInChildren<engine::Text>();
    const engine::Color rest = face.color;
    const std::string restWords = words.text();

    touch().KeyDown("Left Shift");
    RunFor(1.0);
    EXPECT_TRUE(lungs.lungsImage->node().activeSelf());
    EXPECT_NEAR(lungs.lungsImage->fillAmount(), 1.0f - lungs.speed, 0.02f) << "the ring drains";
    EXPECT_NE(face.color, rest) << "the button looks pressed";
    EXPECT_NE(words.text(), restWords);
    EXPECT_EQ(controller().breathTarget, 0.0f);

    RunFor(1.0 / lungs.speed);
    EXPECT_FALSE(lungs.lungsImage->node().activeSelf()) << "out of breath, though the key is still down";
    EXPECT_EQ(face.color, rest);
    EXPECT_EQ(words.text(), restWords);
    EXPECT_EQ(controller().breathTarget, 1.0f) << "the aim sways again";

    touch().KeyUp("Left Shift");
    RunFrames(2);
    touch().KeyDown("Left Shift");
    RunFor(0.5);
    EXPECT_EQ(controller().breathTarget, 0.0f) << "a new breath after letting go";
    EXPECT_TRUE(lungs.lungsImage->node().activeSelf());
    touch().KeyUp("Left Shift");
    RunFrames(2);
    EXPECT_FALSE(lungs.lungsImage->node().activeSelf());
    EXPECT_EQ(lungs.lungsImage->fillAmount(), 1.0f);
    EXPECT_EQ(words.text(), restWords);
}

// Let go early, the meter is full again: the next hold lasts as long as a fresh one.
TEST_F(PlayerAimingTest, ReleasingTheBreathStopsTheDrainSoTheNextHoldIsWhole) {
    Build();
    auto& ui = engine::Service<engine::UiInput>();
    engine::Node& breath = Ui("Breath");
    LungsSettings& lungs = *breath.GetComponent<LungsSettings>();
    const glm::vec2 at = breath.GetComponent<engine::RectLayout>()->CanvasRect().center();
    ASSERT_TRUE(ui.PointerDown(7, at));
    RunFor(0.5);
    ui.PointerUp(7, at);
    EXPECT_FALSE(lungs.startCounting);
    // A drain left running after the release would have lowered the meter during this wait.
    RunFor(3.5);
    EXPECT_EQ(lungs.lungsImage->fillAmount(), 1.0f);

    ASSERT_TRUE(ui.PointerDown(7, at));
    // Stops 0.3 s before a full meter runs out. Had the first hold's 0.5 s still counted, breath
    // would already have ended 0.2 s earlier. The next 0.5 s then crosses the true end.
    RunFor(1.0 / lungs.speed - 0.3);
    EXPECT_FALSE(controller().sway) << "the second hold still has breath";
    RunFor(0.5);
    EXPECT_TRUE(controller().sway);
    ui.PointerUp(7, at);
}

// Switching offers what the player bought, in shop order, and the zoom slider takes each rifle's range.
TEST_F(PlayerAimingTest, NextRifleStepsThroughOwnedRiflesOnlyAndTheSliderFollows) {
    struct Case {
        const char* name;
        std::vector<int> owned;
        int selected;
        std::vector<int> visits;  // the rifle in hand after each press of NEXT RIFLE
    };
    const Case cases[] = {
        {"only the first rifle", {0}, 0, {0, 0}},
        {"first and last", {0, 3}, 0, {3, 0, 3}},
        {"all four from the second", {0, 1, 2, 3}, 1, {2, 3, 0, 1}},
        {"the selected one not owned", {0, 2}, 1, {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ownership is stored in preferences, which outlast the rig, so every flag is cleared
        // before the case sets its own.
        for (int i = 0; i < 4; ++i) {
            PlayerPrefsManager::SetUnlockPlayer(i, 0);
        }
        for (int i : c.owned) {
            PlayerPrefsManager::SetUnlockPlayer(i, PlayerPrefsManager::Yes);
        }
        Build(c.selected);
        engine::Node& button = Ui("NextRifle");
        EXPECT_EQ(button.activeSelf(), c.owned.size() > 1);
        engine::Slider& zoom = *PlayerUIManager::instance->slider;
        // Each visit needs a full press and release with a frame after each, because holding the
        // key counts as a single switch. The order wraps: owning 0 and 3, presses from 0 give 3,
        // 0, 3.
        for (int expected : c.visits) {
            touch().KeyDown("Q");
            RunFrames(1);
            touch().KeyUp("Q");
            RunFrames(1);
            EXPECT_EQ(weapons().currentIndex(), expected);
            // The slider's minimum belongs to the rifle in hand, so it has to change along with
            // the index.
            EXPECT_EQ(zoom.minValue(), SliderSettings::MinimumFor(expected));
        }
        TakeDown();
    }
}

TEST_F(PlayerAimingTest, RifleKeysReloadSwitchAndMoveTheAimOffset) {
    PlayerPrefsManager::SetUnlockPlayer(2, PlayerPrefsManager::Yes);
    Build(1);
    struct Case {
        const char* key;
        glm::vec2 offset;
    };
    glm::vec2 expected(0.0f);
    // Z and X move the offset down and up, C and V left and right. The uneven repeats sum to (1,
    // 1), so a lost or doubled press cannot cancel out.
    for (const Case c : {Case{"Z", {0, -1}}, Case{"X", {0, 1}}, Case{"X", {0, 1}}, Case{"C", {-1, 0}},
                         Case{"V", {1, 0}}, Case{"V", {1, 0}}}) {
        touch().KeyDown(c.key);
        RunFrames(1);
        touch().KeyUp(c.key);
        RunFrames(1);
        expected += c.offset;
    }
    EXPECT_EQ(rifle().aimOffset(), expected);
    touch().KeyDown("Q");
    RunFrames(3);  // held: one switch, not one a frame
    touch().KeyUp("Q");
    EXPECT_EQ(weapons().currentIndex(), 2);
}

// A hand-edited sensitivity the slider could never hold reads as the first-run 5, so the view
// neither freezes nor flies off and the panel shows a number.
TEST_F(PlayerAimingTest, SensitivityTheSliderCannotHoldReadsAsTheFirstRunValue) {
    Build();
    engine::Node& pause = engine::ui::MakeNode(*engine::FindNode("Canvas"), "Pause");
    pause.SetActive(false);
    SenstivitySettings& panel = content::BuildSensitivityPanel(pause, engine::RectSpec::Fill());
    // Non-finite values, huge ones, zero and 10.5 all take the same fallback of 5, which makes the
    // applied factor 5 / 5 = 1.
    for (const float stored :
         {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
          std::numeric_limits<float>::quiet_NaN(), 1e30f, -1e30f, 0.0f, 10.5f}) {
        SCOPED_TRACE(stored);
        PlayerPrefsManager::SetSensitivity(stored);
        pause.SetActive(true);
        EXPECT_EQ(panel.sen, 5.0f);
        EXPECT_EQ(panel.valueText->text(), "5");
        EXPECT_FLOAT_EQ(input().sensitivityVariable, 1.0f);
        pause.SetActive(false);
    }
}

}  // namespace
