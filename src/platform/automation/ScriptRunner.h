#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/ScriptLine.h"

namespace engine {

// What a step asks of the runner after it ran.
struct StepOutcome {
    std::string error;     // non-empty: the script fails here with this text
    int frames = 0;        // frames to run before the next step
    double seconds = 0.0;  // unscaled seconds of frames to run before the next step
    // Called before each of those frames (holds an axis value through them).
    std::function<void()> eachFrame;
    // Called once those frames have run (releases a key held for one frame, checks
    // a scene switch). Returns "" or why the step failed after all.
    std::function<std::string()> then;

    static StepOutcome Done() { return {}; }
    static StepOutcome Fail(std::string why) {
        StepOutcome o;
        o.error = std::move(why);
        return o;
    }
    static StepOutcome Frames(int count, std::function<std::string()> then = {}) {
        StepOutcome o;
        o.frames = count;
        o.then = std::move(then);
        return o;
    }
    static StepOutcome Seconds(double s) {
        StepOutcome o;
        o.seconds = s;
        return o;
    }
};

// Runs an automation script between frames. The app calls BeforeFrame() ahead
// of every frame and AfterFrame() after it; steps run until one asks for
// frames, the script ends or a step fails. Steps are looked up by verb: the
// built-in ones and any a subsystem adds (aim, screenshot, the touch input's
// press/release/key/axis) with AddStep, so none of them edits the parser.
class ScriptRunner {
  public:
    using Handler = std::function<StepOutcome(const ScriptLine& line)>;
    // Checks a line's arguments when the script loads: "" or why it is malformed.
    using Check = std::function<std::string(const ScriptLine& line)>;
    struct Step {
        int minArgs = 0;
        int maxArgs = 0;    // -1: any number
        std::string usage;  // shown when the argument count is wrong, e.g. "tap PATH"
        Handler handler;
        Check check{};
        // May run before the first scene loads (it needs no scene): a script's
        // leading run of such steps does, so the game starts on what they set.
        bool beforeScenes = false;
    };

    // Comes with the built-in steps (BuiltInSteps, TouchInputSteps).
    ScriptRunner();

    // Adds (or replaces) a step.
    void AddStep(std::string verb, Step step);
    bool HasStep(std::string_view verb) const;

    // Parses and checks the whole script, so a malformed line fails before any
    // step runs. Returns "" or "script:LINE: why".
    std::string Load(std::string_view source);
    // Only a plain file of at most kMaxScriptBytes is read.
    std::string LoadFile(const std::string& path);
    static constexpr size_t kMaxScriptBytes = 1024 * 1024;
    bool loaded() const { return loaded_; }

    enum class State { Running, Finished, Failed };
    // Runs the script's leading steps that may run before any scene (set-pref,
    // seed). The app calls it once, before it loads the first scene.
    State RunStepsBeforeScenes();
    // Runs the steps due before the next frame.
    State BeforeFrame();
    // Counts the frame that just ran (its unscaled duration in seconds).
    void AfterFrame(double realSeconds);

    State state() const { return state_; }
    // Steps not yet run, or one still waiting for its frames or its after-check.
    bool HasStepsLeft() const;
    // The line of the step running or last run; 0 before the first.
    int currentLine() const { return waitingLine_; }
    // Stops a running script from outside (the run ended under it): "script:LINE: why".
    void Abort(const std::string& why);
    // "script:LINE: what failed" once Failed.
    const std::string& failure() const { return failure_; }

  private:
    std::string Refuse(const std::string& why);
    const Step* FindStep(std::string_view verb) const;
    std::string CheckLine(const ScriptLine& line) const;
    bool WaitingForFrames() const;
    void Fail(int lineNumber, const std::string& why);

    struct Entry {
        std::string verb;
        Step step;
    };
    // Cleared when: never; steps live as long as the runner.
    std::vector<Entry> steps_;
    // Cleared when: Load.
    std::vector<ScriptLine> lines_;
    size_t next_ = 0;
    bool loaded_ = false;
    // The step waiting for its frames. Cleared when: its frames have run.
    int waitingLine_ = 0;
    int framesLeft_ = 0;
    double secondsLeft_ = 0.0;
    std::function<void()> eachFrame_;
    std::function<std::string()> then_;
    // Cleared when: Load.
    State state_ = State::Finished;
    std::string failure_;
};

}  // namespace engine
