#include "platform/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A frame this long is a load, a hitch or a hidden page, not what drawing costs.
constexpr double kLongestCountedFrame = 0.25;
// The mean of a window that says at once the frames miss: a display-paced frame that misses a
// refresh now and then is not worth a softer picture until it has gone on for a while (below).
constexpr double kOverBudget = 1.12;
// Room for the next step up: its pixels, at this frame's cost per pixel, well inside the budget.
constexpr double kRoomToClimb = 0.8;
// Windows in a row that decide: missing for a while steps down, clear room for a while climbs.
constexpr int kWindowsToStepDown = 2;
constexpr int kWindowsToClimb = 2;
// A step down this soon after a climb says the climb did not fit.
constexpr int kClimbTrialWindows = 4;
// Frames a little over the budget (more than a display's jitter) but short of a miss: a climb
// that lands there is taken back, and a scale that stays there for a while steps down, as it
// would leave every frame a little late.
constexpr double kLate = 1.03;
constexpr int kLateWindowsToStepDown = 4;
constexpr int kFramesSkippedAfterChange = 3;
constexpr int kFewestFramesAWindow = 4;
}  // namespace

void RenderScale::Reset() {
    *this = RenderScale(tuning_);
}

float RenderScale::ScaleAt(int level) const {
    return std::max(1.0f - float(level) * tuning_.step, tuning_.floor);
}

int RenderScale::LowestLevel() const {
    return std::max(int(std::ceil((1.0f - tuning_.floor) / tuning_.step - 1e-3f)), 0);
}

float RenderScale::Feed(double frameSeconds) {
    if (frameSeconds <= 0.0 || frameSeconds > kLongestCountedFrame) {
        return scale();
    }
    if (skip_ > 0) {
        --skip_;
        return scale();
    }
    windowSum_ += frameSeconds;
    // A window long enough to see past one odd frame, even when frames are slow.
    if (++windowCount_ >= kFewestFramesAWindow && windowSum_ >= tuning_.windowSeconds) {
        const double mean = windowSum_ / double(windowCount_);
        windowSum_ = 0.0;
        windowCount_ = 0;
        Decide(mean);
    }
    return scale();
}

void RenderScale::Decide(double mean) {
    const double budget = tuning_.budget;
    if (sinceClimb_ >= 0 && ++sinceClimb_ > kClimbTrialWindows) {
        // The climb held: the next try from the refresh comes as soon as the first did.
        sinceClimb_ = -1;
        tryWait_ = kFirstTryWait;
    }
    const bool over = mean > budget * kOverBudget;
    const bool late = mean > budget * kLate;
    overWindows_ = over ? overWindows_ + 1 : 0;
    lateWindows_ = late ? lateWindows_ + 1 : 0;
    calmWindows_ = late ? 0 : calmWindows_ + 1;
    // What a frame would cost one step up, if its cost is the pixels it fills.
    const double grown = level_ > 0 ? double(ScaleAt(level_ - 1)) / double(scale()) : 1.0;
    const bool roomy = mean * grown * grown < budget * kRoomToClimb;
    roomyWindows_ = roomy ? roomyWindows_ + 1 : 0;
    const bool climbMissed = sinceClimb_ >= 0 && late;
    const bool slow = overWindows_ >= kWindowsToStepDown || lateWindows_ >= kLateWindowsToStepDown;
    if ((climbMissed || slow) && level_ < LowestLevel()) {
        StepDown(mean);
    } else if (level_ > 0 && (roomyWindows_ >= kWindowsToClimb || calmWindows_ >= tryWait_)) {
        StepUp();
    }
}

void RenderScale::StepDown(double mean) {
    if (sinceClimb_ >= 0) {
        // The climb missed: back to where it held, and the next try waits twice as long.
        tryWait_ = std::min(tryWait_ * 2, kLongestTryWait);
        sinceClimb_ = -1;
        ++level_;
        Changed();
        return;
    }
    // Straight to the scale whose pixels fit the budget (with the margin a climb asks for), and
    // at least one step: a far slower frame needs no second of misses for each step.
    const double fits = double(scale()) * std::sqrt(tuning_.budget * kRoomToClimb / mean);
    const int fitting = int(std::ceil((1.0 - fits) / double(tuning_.step) - 1e-6));
    level_ = std::min(std::max(level_ + 1, fitting), LowestLevel());
    Changed();
}

void RenderScale::StepUp() {
    --level_;
    sinceClimb_ = 0;
    Changed();
}

void RenderScale::Changed() {
    overWindows_ = lateWindows_ = roomyWindows_ = calmWindows_ = 0;
    windowSum_ = 0.0;
    windowCount_ = 0;
    skip_ = kFramesSkippedAfterChange;
}

}  // namespace engine
