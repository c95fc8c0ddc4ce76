/*
 * Drives scripted touch input through a real frame loop and checks what game code reads from
 * TouchInput. Run loads a script, then alternates the runner's BeforeFrame, one engine frame and
 * AfterFrame until the runner leaves the Running state. Meanwhile an InputRecorder in the scene
 * samples the input in its Update, so each list index is one frame. A second test feeds scripts
 * with bad names or arguments and compares the exact failure text.
 */
#include "platform/automation/TouchInputSteps.h"

#include <gtest/gtest.h>

#include "platform/automation/ScriptRunner.h"
#include "platform/core/GameClock.h"
#include "platform/input/TouchInput.h"
#include "support/EngineFixture.h"

namespace {

using engine::ScriptRunner;
using engine::TouchInput;

// What game code would have seen, frame by frame.
class InputRecorder : public engine::Component {
  public:
    void Clear() {
        fire.clear();
        reloadDown.clear();
        reloadHeld.clear();
        lookX.clear();
    }
    void Update() override {
        const TouchInput& input = TouchInput::Get();
        fire.push_back(input.GetButton("Fire1"));
        reloadDown.push_back(input.GetKeyDown("R"));
        reloadHeld.push_back(input.GetKey("R"));
        lookX.push_back(input.GetAxis("Mouse X"));
    }
    std::vector<bool> fire, reloadDown, reloadHeld;
    std::vector<float> lookX;
};

class TouchInputStepsTest : public testing_support::EngineFixture {
  protected:
    ScriptRunner::State Run(const std::string& source) {
        // A non-empty result from Load ends the run here, before a frame is run.
        if (!runner.Load(source).empty()) {
            return runner.state();
        }
        for (;;) {
            const ScriptRunner::State state = runner.BeforeFrame();
            if (state != ScriptRunner::State::Running) {
                return state;
            }
            // The frame runs between the two runner calls, so input set in BeforeFrame is there
            // for the recorder's Update.
            engine_->RunFrame(1.0 / 60.0);
            runner.AfterFrame(engine::GameClock::realFrameTime);
        }
    }
    ScriptRunner runner;
};

TEST_F(TouchInputStepsTest, ButtonsKeysAndAxesReachTheGameForTheirFrames) {
    auto& recorder = MakeNode("Recorder").AddComponent<InputRecorder>();
    RunFrames(1);  // the recorder starts
    // Drops the start-up sample, so index 0 is the first frame of the script.
    recorder.Clear();
    // Every step takes one frame except the axis, which takes three: 1+1+1+1+1+3+1 makes the nine
    // samples below. The key is down at index 3 and up again by 4, and the axis holds 0.4 at 5 to
    // 7.
    ASSERT_EQ(Run("press Fire1\nframes 1\nrelease Fire1\nkey R\nframes 1\naxis \"Mouse X\" 0.4 3\nframes 1"),
              ScriptRunner::State::Finished)
        << runner.failure();
    EXPECT_EQ(recorder.fire,
              (std::vector<bool>{true, true, false, false, false, false, false, false, false}));
    EXPECT_EQ(recorder.reloadDown,
              (std::vector<bool>{false, false, false, true, false, false, false, false, false}));
    EXPECT_EQ(recorder.reloadHeld,
              (std::vector<bool>{false, false, false, true, false, false, false, false, false}));
    EXPECT_EQ(recorder.lookX, (std::vector<float>{0, 0, 0, 0, 0, 0.4f, 0.4f, 0.4f, 0}));
}

TEST_F(TouchInputStepsTest, UnknownNamesAreRefusedWhenTheScriptLoads) {
    struct Case {
        const char* script;
        const char* failure;
    };
    const Case cases[] = {
        {"press Fire9", "script:1: 'Fire9' is not a touch-input button or key; usage: press BUTTON|KEY"},
        {"release", "script:1: wrong number of arguments; usage: release BUTTON|KEY"},
        {"key F13", "script:1: 'F13' is not a touch-input key; usage: key NAME"},
        {"axis Sideways 1 2",
         "script:1: 'Sideways' is not a touch-input axis; usage: axis NAME VALUE FRAMES"},
        {"axis Vertical 1 -2", "script:1: '-2' is not a frame count; usage: axis NAME VALUE FRAMES"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.script), ScriptRunner::State::Failed);
        EXPECT_EQ(runner.failure(), c.failure);
    }
}

}  // namespace
