/*
 * Executes a parsed script one line at a time in step with the game's frames. Load parses and
 * checks the text, and only a script that passes puts the runner in the Running state. From then
 * on BeforeFrame and AfterFrame must alternate: the first runs handlers until a step asks for
 * frames or seconds, the second counts them down. A step's outcome is copied into the waiting
 * fields, which BeforeFrame consults before it moves to the next line. Failures end in Fail or
 * Refuse, which store the text that failure() returns.
 */
#include "platform/automation/ScriptRunner.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/automation/BuiltInSteps.h"
#include "platform/automation/ScriptParser.h"
#include "platform/automation/TouchInputSteps.h"

namespace engine {

namespace {
// `wait` sums frame times; this keeps 150 frames of 1/60 s at 2.5 s.
constexpr double kTimeSlack = 1e-9;
}  // namespace

ScriptRunner::ScriptRunner() {
    BuiltInSteps::AddTo(*this);
    TouchInputSteps::AddTo(*this);
}

// Replacing in place keeps one entry per verb, so the first match in FindStep is the only one.
void ScriptRunner::AddStep(std::string verb, Step step) {
    for (Entry& entry : steps_) {
        if (entry.verb == verb) {
            entry.step = std::move(step);
            return;
        }
    }
    steps_.push_back(Entry{std::move(verb), std::move(step)});
}

bool ScriptRunner::HasStep(std::string_view verb) const {
    return FindStep(verb) != nullptr;
}

const ScriptRunner::Step* ScriptRunner::FindStep(std::string_view verb) const {
    for (const Entry& entry : steps_) {
        if (entry.verb == verb) {
            return &entry.step;
        }
    }
    return nullptr;
}

std::string ScriptRunner::CheckLine(const ScriptLine& line) const {
    const Step* step = FindStep(line.verb);
    if (!step) {
        return "unknown step '" + line.verb + "'";
    }
    const int count = static_cast<int>(line.args.size());
    // A negative maxArgs lifts the upper limit. With limits 3 and 3, two arguments fail the first
    // test and four fail the second.
    if (count < step->minArgs || (step->maxArgs >= 0 && count > step->maxArgs)) {
        return "wrong number of arguments; usage: " + step->usage;
    }
    // Runs after the count test, so a check may index the arguments up to minArgs without testing
    // the size.
    if (step->check) {
        if (std::string why = step->check(line); !why.empty()) {
            return why + "; usage: " + step->usage;
        }
    }
    return {};
}

// The old script's progress and callbacks are dropped before parsing, so a failed load leaves none
// of its steps to run.
std::string ScriptRunner::Load(std::string_view source) {
    lines_.clear();
    next_ = 0;
    framesLeft_ = 0;
    secondsLeft_ = 0.0;
    eachFrame_ = nullptr;
    then_ = nullptr;
    failure_.clear();
    loaded_ = false;
    ScriptParser::Result parsed = ScriptParser::Parse(source);
    if (!parsed.ok()) {
        state_ = State::Failed;
        failure_ = parsed.error;
        return failure_;
    }
    // The lines are taken over only after every one has passed, so a bad last line stops the
    // script before its first step.
    for (const ScriptLine& line : parsed.lines) {
        if (std::string why = CheckLine(line); !why.empty()) {
            Fail(line.number, why);
            return failure_;
        }
    }
    lines_ = std::move(parsed.lines);
    loaded_ = true;
    state_ = State::Running;
    return {};
}

std::string ScriptRunner::LoadFile(const std::string& path) {
    // A device or a pipe could feed the reader forever, or never answer: only a file will do.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return Refuse("cannot open " + path);
    }
    if (!error && status.type() != std::filesystem::file_type::regular) {
        return Refuse(path + " is not a plain file");
    }
    // This call overwrites the error left by status, and the test after opening the file relies on
    // its result.
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > kMaxScriptBytes) {
        return Refuse(path + " is larger than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) +
                      " MB; no script is that long");
    }
    std::ifstream file(path, std::ios::binary);
    if (error || !file) {
        return Refuse("cannot open " + path);
    }
    // Read up to the cap and no further, so a file that grows while it is read still stops there.
    std::string text;
    for (std::istreambuf_iterator<char> in(file), end; in != end; ++in) {
        // Tested before appending: a text of exactly kMaxScriptBytes is accepted, and one more
        // byte is refused.
        if (text.size() == kMaxScriptBytes) {
            return Refuse(path + " is larger than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) +
                          " MB; no script is that long");
        }
        text += *in;
    }
    return Load(text);
}

std::string ScriptRunner::Refuse(const std::string& why) {
    state_ = State::Failed;
    failure_ = "script:0: " + why;
    return failure_;
}

void ScriptRunner::Fail(int lineNumber, const std::string& why) {
    state_ = State::Failed;
    failure_ = "script:" + std::to_string(lineNumber) + ": " + why;
    framesLeft_ = 0;
    secondsLeft_ = 0.0;
    eachFrame_ = nullptr;
    then_ = nullptr;
}

void ScriptRunner::Abort(const std::string& why) {
    if (state_ != State::Running) {
        return;
    }
    // A waitingLine_ of 0 means there is no step to blame yet, so the line due next is named
    // instead.
    const int line = waitingLine_ == 0 && next_ < lines_.size() ? lines_[next_].number : waitingLine_;
    Fail(line, why);
}

bool ScriptRunner::HasStepsLeft() const {
    return state_ == State::Running && (next_ < lines_.size() || WaitingForFrames() || then_);
}

bool ScriptRunner::WaitingForFrames() const {
    return framesLeft_ > 0 || secondsLeft_ > kTimeSlack;
}

// Stops at the first step that lacks beforeScenes, even if later ones have it. Only the outcome's
// error is used here. When every line is consumed the state stays Running, and the next
// BeforeFrame turns it to Finished.
ScriptRunner::State ScriptRunner::RunStepsBeforeScenes() {
    while (state_ == State::Running && next_ < lines_.size()) {
        const ScriptLine& line = lines_[next_];
        const Step* step = FindStep(line.verb);
        if (!step || !step->beforeScenes) {
            break;
        }
        ++next_;
        StepOutcome outcome = step->handler(line);
        if (!outcome.error.empty()) {
            Fail(line.number, outcome.error);
            break;
        }
        waitingLine_ = line.number;
    }
    return state_;
}

// For a step that asks for one frame and a callback, the first call runs the handler, loops and
// returns at the wait. AfterFrame brings the count to 0, and the second call runs the callback and
// goes straight on to the next line.
ScriptRunner::State ScriptRunner::BeforeFrame() {
    while (state_ == State::Running) {
        if (WaitingForFrames()) {
            // Reached in the same call that ran the handler, so a step of three frames gets three
            // calls, the first ahead of its first frame.
            if (eachFrame_) {
                eachFrame_();
            }
            return state_;
        }
        if (then_) {
            // Moved out first: the callback may add steps or load another script.
            auto then = std::move(then_);
            then_ = nullptr;
            eachFrame_ = nullptr;
            if (std::string why = then(); !why.empty()) {
                Fail(waitingLine_, why);
                return state_;
            }
        }
        eachFrame_ = nullptr;
        if (next_ >= lines_.size()) {
            state_ = State::Finished;
            return state_;
        }
        const ScriptLine& line = lines_[next_++];
        const Step* step = FindStep(line.verb);
        if (!step) {
            // Only if a step was taken away after the script loaded.
            Fail(line.number, "unknown step '" + line.verb + "'");
            return state_;
        }
        StepOutcome outcome = step->handler(line);
        if (!outcome.error.empty()) {
            Fail(line.number, outcome.error);
            return state_;
        }
        waitingLine_ = line.number;
        // When an outcome sets both frames and seconds, both must run out before the script moves
        // on.
        framesLeft_ = outcome.frames;
        secondsLeft_ = outcome.seconds;
        eachFrame_ = std::move(outcome.eachFrame);
        then_ = std::move(outcome.then);
    }
    return state_;
}

// The seconds may drop below zero, which counts as done: a wait of 2.5 with frames of 1 second
// goes 1.5, 0.5, -0.5 and ends after three.
void ScriptRunner::AfterFrame(double realSeconds) {
    if (framesLeft_ > 0) {
        --framesLeft_;
    }
    if (secondsLeft_ > 0.0) {
        secondsLeft_ -= realSeconds;
    }
}

}  // namespace engine
