// The window's event pump, fed real SDL events in an offscreen window.
#include "platform/app/desktop/SdlWindow.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/input/TouchInput.h"
#include "platform/ui/UiHelpers.h"
#include "support/EngineFixture.h"

namespace {

// Events take the real route: the helpers put them in SDL's queue, and nothing reaches the button
// or the touch input until a test calls PumpEvents. RunFrames then lets the engine act on what was
// pumped.
class SdlWindowTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // SDL reads this variable when its video subsystem starts, so it has to be set before
        // Create.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = std::make_unique<engine::SdlWindow>();
        ASSERT_EQ(window->Create(engine::AppOptions{}), "");
        window->onFocusChanged = [this](bool focused) { focusChanges.push_back(focused); };
        engine::Canvas& canvas = engine::ui::MakeCanvas(scene());
        // The left quarter of the 1280x720 screen.
        button =
            &engine::ui::MakeButton(canvas.node(), "Hold", "HOLD", engine::RectSpec::Inset(0, 0, 960, 0));
        RunFrames(1);
    }
    void TearDown() override {
        window.reset();
        EngineFixture::TearDown();
    }
    // SDL gives finger positions and movements as fractions of the window, from 0 to 1, not as
    // pixels.
    static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y, float dx = 0, float dy = 0) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        event.tfinger.dx = dx;
        event.tfinger.dy = dy;
        SDL_PushEvent(&event);
    }
    static void PushWindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        SDL_PushEvent(&event);
    }

    std::unique_ptr<engine::SdlWindow> window;
    engine::Button* button = nullptr;
    std::vector<bool> focusChanges;
};

TEST_F(SdlWindowTest, TwoFingersHoldAControlAndTurnTheViewTogether) {
    PushFinger(SDL_FINGERDOWN, 77, 0.1f, 0.5f);  // on the button
    PushFinger(SDL_FINGERDOWN, 91, 0.6f, 0.5f);  // on the open view
    // The movement has to be passed along with the position: 0.65 - 0.6 = 0.05 to the right, hence
    // the positive axis value expected below.
    PushFinger(SDL_FINGERMOTION, 91, 0.65f, 0.5f, 0.05f, 0);
    ASSERT_TRUE(window->PumpEvents());
    RunFrames(1);
    EXPECT_TRUE(button->pressed());
    EXPECT_GT(engine::TouchInput::Get().GetAxis("Mouse X"), 0.0f);
    PushFinger(SDL_FINGERUP, 77, 0.1f, 0.5f);
    PushFinger(SDL_FINGERUP, 91, 0.65f, 0.5f);
    window->PumpEvents();
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(window->input().LookFingerCount(), 0);
}

TEST_F(SdlWindowTest, LosingTheFocusLetsGoAndTellsTheGame) {
    PushFinger(SDL_FINGERDOWN, 5, 0.1f, 0.5f);
    window->PumpEvents();
    ASSERT_TRUE(button->pressed());
    // No finger-up event is pushed, so the focus loss alone has to release the button.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    window->PumpEvents();
    EXPECT_FALSE(button->pressed());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    window->PumpEvents();
    EXPECT_EQ(focusChanges, (std::vector<bool>{false, true}));
}

TEST_F(SdlWindowTest, ClosingTheWindowEndsThePump) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PumpEvents());
}

}  // namespace
