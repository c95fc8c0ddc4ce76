/*
 * Plays the part of the on-screen controls and keys against the TouchInput singleton, steps whole
 * frames and reads back what play would see. Input is given first, then a frame is run, and only
 * then are the buttons, keys and axes read. Since the singleton outlives a table row, each row
 * begins with ReleaseAll and a few idle frames.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/input/TouchInput.h"
#include "support/EngineFixture.h"

using engine::TouchInput;

namespace {

using TouchInputTest = testing_support::EngineFixture;

// The three readings of one button after a frame. A fresh press reads {true, true, false}: down
// and up last one frame, held lasts as long as the press.
struct Seen {
    bool held, down, up;
    bool operator==(const Seen&) const = default;
};

// Used only in failure messages; a button at rest shows as an empty string.
std::string Show(const Seen& s) {
    return std::string(s.held ? "held " : "") + (s.down ? "down " : "") + (s.up ? "up" : "");
}

// What a whole frame sees of a button, given what the controls did before each frame.
TEST_F(TouchInputTest, ButtonsLatchWhatCameInBeforeEachFrame) {
    struct Case {
        // before and frames run in parallel: the loop counts by before, so frames needs an entry
        // for each step.
        const char* name;
        std::vector<std::function<void(TouchInput&)>> before;  // one per frame
        std::vector<Seen> frames;
    };
    auto press = [](TouchInput& in) { in.PressButton("Fire1"); };
    auto release = [](TouchInput& in) { in.ReleaseButton("Fire1"); };
    auto tap = [](TouchInput& in) {
        in.PressButton("Fire1");
        in.ReleaseButton("Fire1");
    };
    auto nothing = [](TouchInput&) {};
    // Presses are counted by button: after two of them the first release leaves the button held,
    // and only the second gives the up.
    auto pressTwice = [](TouchInput& in) {
        in.PressButton("Fire1");
        in.PressButton("Fire1");
    };
    // In the last row the stray release must leave no debt. Were it counted as minus one, the
    // press after it would only bring the count back to zero and read as nothing.
    const Case cases[] = {
        {"hold then let go",
         {press, nothing, release, nothing},
         {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}}},
        // A tap quicker than a frame still fires once and is released the frame after.
        {"tap between frames",
         {tap, nothing, nothing},
         {{true, true, false}, {false, false, true}, {false, false, false}}},
        // Two fingers on one button: it stays held until the last one lifts.
        {"two fingers",
         {pressTwice, release, release},
         {{true, true, false}, {true, false, false}, {false, false, true}}},
        {"release nobody pressed", {release, press}, {{false, false, false}, {true, true, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchInput& input = TouchInput::Get();
        input.ReleaseAll();
        // Lets the up caused by ReleaseAll pass, so that it doesn't show in the first frame of the
        // next row.
        RunFrames(2);
        for (size_t f = 0; f < c.before.size(); ++f) {
            c.before[f](input);
            RunFrames(1);
            const Seen seen{input.GetButton("Fire1"), input.GetButtonDown("Fire1"),
                            input.GetButtonUp("Fire1")};
            EXPECT_EQ(seen, c.frames[f]) << "frame " << f << ": " << Show(seen);
        }
    }
}

// While a screen holds play back, the fire button reads released; a press made under the hold
// stays silent after it until it is let go and pressed anew. Frame by frame: what the controls do
// before the frame, whether the hold is on for it, and what the frame sees.
TEST_F(TouchInputTest, APressUnderAHeldScreenNeverReachesPlay) {
    struct Frame {
        std::function<void(TouchInput&)> before;
        // Whether the hold is on while this frame runs, not while before is called.
        bool held;
        Seen seen;
    };
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    auto press = [](TouchInput& in) { in.PressButton("Fire1"); };
    auto release = [](TouchInput& in) { in.ReleaseButton("Fire1"); };
    auto tap = [](TouchInput& in) {
        in.PressButton("Fire1");
        in.ReleaseButton("Fire1");
    };
    auto nothing = [](TouchInput&) {};
    const Seen none{false, false, false};
    // In the third row the button was already down in play when the hold came. It goes quiet with
    // no up, then or later, so a down that play has seen isn't always followed by an up.
    const Case cases[] = {
        {"held across the screen's going, then pressed anew",
         {{press, true, none},
          {nothing, false, none},
          {release, false, none},
          {press, false, {true, true, false}}}},
        {"a tap under the screen, release and all", {{tap, true, none}, {nothing, false, none}}},
        {"held before the screen came: let go under it",
         {{press, false, {true, true, false}},
          {nothing, true, none},
          {release, true, none},
          {nothing, false, none}}},
        {"a second finger after the screen went counts at once",
         {{press, true, none}, {press, false, {true, true, false}}}},
    };
    bool holding = false;
    // Captures the flag by reference, so the rows switch the hold without setting the hook again.
    TouchInput::playHeld = [&holding] { return holding; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchInput& input = TouchInput::Get();
        input.ReleaseAll();
        holding = false;
        RunFrames(3);
        for (size_t f = 0; f < c.frames.size(); ++f) {
            c.frames[f].before(input);
            // Set after the controls act, so the hold during the frame is what counts. The first
            // row presses while holding is still false and is silenced; the last row's second
            // press comes while it is still true and gets through.
            holding = c.frames[f].held;
            RunFrames(1);
            const Seen seen{input.GetButton("Fire1"), input.GetButtonDown("Fire1"),
                            input.GetButtonUp("Fire1")};
            EXPECT_EQ(seen, c.frames[f].seen) << "frame " << f << ": " << Show(seen);
        }
    }
    // The back key is the screens' own: it is heard under the hold.
    TouchInput& input = TouchInput::Get();
    holding = true;
    // Both keys go down before the same held frame, so the name alone makes the difference. R
    // shows that the hold covers keys as well as buttons.
    input.KeyDown("Escape");
    input.KeyDown("R");
    RunFrames(1);
    EXPECT_TRUE(input.GetKeyDown("Escape"));
    EXPECT_FALSE(input.GetKeyDown("R"));
}

TEST_F(TouchInputTest, KeysAreHeldAndPressedThisFrameLikeButtons) {
    TouchInput& input = TouchInput::Get();
    // KeyDown returns whether it knows the name; without both keys the readings below would mean
    // nothing.
    ASSERT_TRUE(input.KeyDown("Left Shift"));
    ASSERT_TRUE(input.KeyDown("R"));
    RunFrames(1);
    EXPECT_TRUE(input.GetKey("Left Shift"));
    EXPECT_TRUE(input.GetKeyDown("R"));
    // Only R is let go. In the next frame Left Shift is still held but no longer newly pressed,
    // and R gives its up.
    input.KeyUp("R");
    RunFrames(1);
    EXPECT_TRUE(input.GetKey("Left Shift"));
    EXPECT_FALSE(input.GetKeyDown("Left Shift"));
    EXPECT_FALSE(input.GetKey("R"));
    EXPECT_TRUE(input.GetKeyUp("R"));
}

// Deltas are summed and spent by one frame, 0.3 + 0.2 = 0.5 and then 0, while a set axis keeps its
// value.
TEST_F(TouchInputTest, DragsLastOneFrameWhileHeldAxesStayUntilChanged) {
    TouchInput& input = TouchInput::Get();
    input.AddAxisDelta("Mouse X", 0.3f);
    input.AddAxisDelta("Mouse X", 0.2f);  // two drag events in one frame add up
    input.SetAxis("Vertical", 1.0f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.5f);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f);
    // Clears set axes as well as presses; the zero is read after the next frame.
    input.ReleaseAll();
    RunFrames(1);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.0f);
}

TEST_F(TouchInputTest, UnknownNamesAreRefusedAndReadAsNothing) {
    TouchInput& input = TouchInput::Get();
    EXPECT_FALSE(input.PressButton("Fire2"));
    EXPECT_FALSE(input.KeyDown("F13"));
    EXPECT_FALSE(input.SetAxis("Mouse Z", 1.0f));
    RunFrames(1);
    EXPECT_FALSE(input.GetButton("Fire2"));
    EXPECT_EQ(input.GetAxis("Mouse Z"), 0.0f);
    // Guards the list of axes against the check: a name in kAxes that IsAxis didn't know would be
    // refused.
    for (std::string_view name : TouchInput::kAxes) {
        EXPECT_TRUE(TouchInput::IsAxis(name));
    }
    EXPECT_TRUE(TouchInput::IsKey("Escape"));
    EXPECT_TRUE(TouchInput::IsButton("Jump"));
}

TEST_F(TouchInputTest, AMisspeltNameIsLoggedOnceWhateverReadsIt) {
    TouchInput& input = TouchInput::Get();
    // Counts log lines equal to the whole text, so a change of wording in the log fails here too.
    auto lines = [](std::string_view text) {
        return std::count_if(engine::Log::Lines().begin(), engine::Log::Lines().end(),
                             [&](const engine::Log::Line& line) { return line.text == text; });
    };
    // Names are case-sensitive: "fire1" isn't "Fire1". It is read by two different calls in each
    // of three frames, six reads in all, and still gives one line.
    for (int frame = 0; frame < 3; ++frame) {
        input.GetAxis("Mouse Scrollwheel");
        input.GetButton("fire1");
        input.GetButtonDown("fire1");
        input.GetKeyDown("Shift");
        RunFrames(1);
    }
    EXPECT_EQ(lines("input: no axis named \"Mouse Scrollwheel\"; it reads 0"), 1);
    EXPECT_EQ(lines("input: no button named \"fire1\"; it reads as never pressed"), 1);
    EXPECT_EQ(lines("input: no key named \"Shift\"; it reads as never pressed"), 1);
    // Taken after the misspelt reads, so one more line from the correct names would show.
    const size_t logged = engine::Log::Lines().size();
    input.GetKey("Left Shift");
    input.GetAxis("Mouse ScrollWheel");
    EXPECT_EQ(engine::Log::Lines().size(), logged) << "known names say nothing";
}

}  // namespace
