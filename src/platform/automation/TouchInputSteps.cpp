/*
 * Supplies four script verbs that feed TouchInput. Each builder returns a Step pairing a handler
 * with a load-time check, and AddTo registers them with the runner. The handlers rely on those
 * checks having passed and do not repeat them. Work that must happen after some frames, such as
 * letting a key go, is handed back as a callback in the StepOutcome.
 */
#include "platform/automation/TouchInputSteps.h"

#include <string>

#include "platform/automation/BuiltInSteps.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/input/TouchInput.h"

namespace engine {

namespace {

using Step = ScriptRunner::Step;

// A key can be held too (press "Left Shift" holds the breath, as a desktop player does).
std::string CheckButton(const ScriptLine& line) {
    return TouchInput::IsButton(line.args[0]) || TouchInput::IsKey(line.args[0])
               ? ""
               : "'" + line.args[0] + "' is not a touch-input button or key";
}

// The input stays down after the step ends, until a release line names it. The one frame asked for
// lets the game see the press before the next line runs.
Step PressStep() {
    return Step{1, 1, "press BUTTON|KEY",
                [](const ScriptLine& line) {
                    // A name that is both a button and a key is treated as a button, here and in
                    // ReleaseStep, so the two stay matched.
                    if (TouchInput::IsButton(line.args[0])) {
                        TouchInput::Get().PressButton(line.args[0]);
                    } else {
                        TouchInput::Get().KeyDown(line.args[0]);
                    }
                    return StepOutcome::Frames(1);
                },
                CheckButton};
}

Step ReleaseStep() {
    return Step{1, 1, "release BUTTON|KEY",
                [](const ScriptLine& line) {
                    if (TouchInput::IsButton(line.args[0])) {
                        TouchInput::Get().ReleaseButton(line.args[0]);
                    } else {
                        TouchInput::Get().KeyUp(line.args[0]);
                    }
                    return StepOutcome::Frames(1);
                },
                CheckButton};
}

Step KeyStep() {
    return Step{
        1, 1, "key NAME",
        [](const ScriptLine& line) {
            const std::string name = line.args[0];
            TouchInput::Get().KeyDown(name);
            // The name is captured by value because the callback runs in a later BeforeFrame,
            // after this handler has returned.
            return StepOutcome::Frames(1, [name] {
                TouchInput::Get().KeyUp(name);
                return std::string();
            });
        },
        [](const ScriptLine& line) {
            return TouchInput::IsKey(line.args[0]) ? "" : "'" + line.args[0] + "' is not a touch-input key";
        }};
}

Step AxisStep() {
    return Step{3, 3, "axis NAME VALUE FRAMES",
                [](const ScriptLine& line) {
                    const std::string name = line.args[0];
                    float value = 0;
                    int frames = 0;
                    // The results need no test here, since the check below parsed the same texts
                    // when the script loaded.
                    BuiltInSteps::ParseFloat(line.args[1], value);
                    BuiltInSteps::ParseInt(line.args[2], frames);
                    TouchInput::Get().SetAxis(name, value);
                    // The value is set once, not on each frame, and goes back to 0 when the frames
                    // have run. With 0 frames the callback runs in the same BeforeFrame, so no
                    // frame sees the value.
                    return StepOutcome::Frames(frames, [name] {
                        TouchInput::Get().SetAxis(name, 0.0f);
                        return std::string();
                    });
                },
                [](const ScriptLine& line) {
                    if (!TouchInput::IsAxis(line.args[0])) {
                        return "'" + line.args[0] + "' is not a touch-input axis";
                    }
                    float value = 0;
                    if (!BuiltInSteps::ParseFloat(line.args[1], value)) {
                        return "'" + line.args[1] + "' is not a number";
                    }
                    int frames = 0;
                    // A count of 0 passes and -1 is refused.
                    if (!BuiltInSteps::ParseInt(line.args[2], frames) || frames < 0) {
                        return "'" + line.args[2] + "' is not a frame count";
                    }
                    return std::string();
                }};
}

}  // namespace

void TouchInputSteps::AddTo(ScriptRunner& runner) {
    runner.AddStep("press", PressStep());
    runner.AddStep("release", ReleaseStep());
    runner.AddStep("key", KeyStep());
    runner.AddStep("axis", AxisStep());
}

}  // namespace engine
