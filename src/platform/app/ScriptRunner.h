#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/ScriptLine.h"

namespace engine {

// What a step asks of the runner after it ran.
struct StepOutcome {
    std::string error;     // non-empty: the script fails here with this text
    int frames = 0;        // frames to run before the next step
    double seconds = 0.0;  // unscaled seconds of frames to run before the next step
    // Called once those frames have run (releases a key held for one frame, an axis).
    std::function<void()> then;
    // Called before each of those frames (holds an axis value through them).
    std::function<void()> eachFrame;

    static StepOutcome Done() { return {}; }
    static StepOutcome Fail(std::string why) {
        StepOutcome o;
        o.error = std::move(why);
        return o;
    }
    static StepOutcome Frames(int count, std::function<void()> then = {}) {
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
// of every frame; steps run until one asks for frames, the script ends or a
// step fails. Steps are looked up by verb: the built-in ones and any a
// subsystem adds (aim, screenshot, the touch input's press/release/key/axis).
class ScriptRunner {
  public:
    using Handler = std::function<StepOutcome(const ScriptLine& line)>;
    struct Step {
        int minArgs = 0;
        int maxArgs = 0;  // -1: any number
        Handler handler;
        std::string usage;  // shown when the argument count is wrong, e.g. "tap PATH"
    };

    // Adds the built-in steps that need nothing but the engine and the UI.
    ScriptRunner();

    // Adds (or replaces) a step. Arity is checked when the script is loaded.
    void AddStep(std::string verb, Step step);
    bool HasStep(std::string_view verb) const;

    // Parses and checks the whole script. Returns "" or "script:LINE: why".
    std::string Load(std::string_view source);
    std::string LoadFile(const std::string& path);

    enum class State { Running, Finished, Failed };
    // Runs the steps due before the next frame.
    State BeforeFrame();
    // Counts the frame that just ran (frame time in unscaled seconds).
    void AfterFrame(double realSeconds);

    State state() const { return state_; }
    // "script:LINE: what failed" once Failed.
    const std::string& failure() const { return failure_; }
    // Where `dump` writes (stdout by default).
    std::function<void(const std::string&)> print;

  private:
    void AddBuiltInSteps();
    void Fail(const ScriptLine& line, const std::string& why);
    void RunPendingThen();

    struct Entry {
        std::string verb;
        Step step;
    };
    // Cleared when: never; steps live as long as the runner.
    std::vector<Entry> steps_;
    // Cleared when: Load.
    std::vector<ScriptLine> lines_;
    size_t next_ = 0;
    int framesLeft_ = 0;
    double secondsLeft_ = 0.0;
    std::function<void()> then_;
    std::function<void()> eachFrame_;
    State state_ = State::Finished;
    std::string failure_;
};

}  // namespace engine
