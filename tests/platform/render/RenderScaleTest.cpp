#include "platform/render/RenderScale.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::RenderScale;

constexpr double kBudget = 1.0 / 60.0;

// A frame's time at a scale: what the scene costs the machine.
using Cost = std::function<double(float scale)>;

// Fill-bound drawing: a fixed part and a part that grows with the pixels.
Cost FillBound(double fixedMs, double fullFillMs) {
    return [=](float scale) { return (fixedMs + fullFillMs * double(scale) * double(scale)) / 1000.0; };
}

// The same frames shown on a 60 Hz display: each waits for the next refresh.
Cost DisplayPaced(Cost cost) {
    return [=](float scale) { return std::ceil(cost(scale) / kBudget - 1e-9) * kBudget; };
}

struct Played {
    std::vector<float> scales;  // the scale each frame was drawn at
    int Changes(size_t from = 0) const {
        int changes = 0;
        for (size_t i = std::max<size_t>(from, 1); i < scales.size(); ++i) {
            changes += scales[i] != scales[i - 1];
        }
        return changes;
    }
    float Lowest() const { return *std::min_element(scales.begin(), scales.end()); }
};

// Plays `seconds` of frames, each drawn at the scale the last one chose and taking what `cost` says.
void Play(RenderScale& control, const Cost& cost, double seconds, Played& run) {
    for (double t = 0.0; t < seconds;) {
        const float scale = control.scale();
        run.scales.push_back(scale);
        const double frame = cost(scale);
        control.Feed(frame);
        t += frame;
    }
}

TEST(RenderScale, FramesOnBudgetKeepTheFullScaleAndAShortBurstOfSlowOnesDoesNotMoveIt) {
    RenderScale control;
    Played run;
    Play(
        control, [](float) { return kBudget; }, 10.0, run);
    // Half a second at twice the budget: under "a while".
    Play(
        control, [](float) { return 2.0 * kBudget; }, 0.4, run);
    Play(
        control, [](float) { return kBudget; }, 5.0, run);
    EXPECT_EQ(run.Lowest(), 1.0f);
}

TEST(RenderScale, SlowFramesStepDownToWhatFitsButNeverUnderTheFloor) {
    struct Case {
        double fullFillMs;  // what the whole picture's pixels cost
        float highest;      // the scale it must be at or under after a few seconds
    };
    // 2x the budget: its pixels at 0.63 fit with the climb's margin; 10x: only the floor comes near.
    for (const Case& c : {Case{33.3, 0.7f}, Case{166.0, 0.5f}}) {
        RenderScale control;
        Played run;
        Play(control, FillBound(0.0, c.fullFillMs), 3.0, run);
        EXPECT_LE(control.scale(), c.highest) << c.fullFillMs << " ms";
        EXPECT_GE(run.Lowest(), 0.5f) << "the floor holds";
    }
    RenderScale::Tuning tuning;
    tuning.floor = 0.7f;
    RenderScale higherFloor(tuning);
    Played run;
    Play(higherFloor, FillBound(0.0, 200.0), 5.0, run);
    EXPECT_FLOAT_EQ(run.Lowest(), 0.7f);
}

TEST(RenderScale, SettlesWhereFramesFitAndStaysThere) {
    // Software rasterisers' frames: scene work and the pixels of the full scale. The second's
    // next step up would land between the budget and a miss: a climb there is taken back.
    struct Case {
        double fixedMs, fullFillMs;
    };
    for (const Case& c : {Case{8.0, 22.0}, Case{9.0, 18.0}}) {
        const Cost cost = FillBound(c.fixedMs, c.fullFillMs);
        RenderScale control;
        Played run;
        Play(control, cost, 10.0, run);
        const size_t settled = run.scales.size();
        Play(control, cost, 60.0, run);
        const float held = run.scales.back();
        EXPECT_LE(cost(held), kBudget) << "the frame is on budget at " << held << ", " << c.fullFillMs;
        EXPECT_GE(held, 0.6f) << "and not softer than it needs, " << c.fullFillMs;
        // It tries the next step up now and then; a try that misses is taken back, ever more rarely.
        EXPECT_LE(run.Changes(settled), 8) << "no flicker between scales, " << c.fullFillMs;
        int late = 0;
        for (size_t i = settled; i < run.scales.size(); ++i) {
            late += cost(run.scales[i]) > kBudget;
        }
        EXPECT_LT(double(late), 0.05 * double(run.scales.size() - settled)) << c.fullFillMs;
    }
}

TEST(RenderScale, OnADisplayPacedWindowClimbsBackByTriesThatGrowRarer) {
    // The frames sit on the refresh: one on budget tells nothing of the room left.
    const Cost paced = DisplayPaced(FillBound(4.0, 24.0));
    RenderScale control;
    Played run;
    Play(control, paced, 20.0, run);
    const int firstMinuteChanges = run.Changes();
    const size_t later = run.scales.size();
    Play(control, paced, 120.0, run);
    EXPECT_LE(paced(run.scales.back()), kBudget + 1e-9) << "it holds the refresh at " << run.scales.back();
    EXPECT_GE(run.scales.back(), 0.7f) << "climbed back above where the first step down went";
    // Tries back off to one in about half a minute: two minutes have a few at most.
    EXPECT_LE(run.Changes(later), 10);
    EXPECT_GT(firstMinuteChanges, 0);
}

TEST(RenderScale, ClimbsBackToTheFullScaleWhenTheLoadGoes) {
    for (const Cost& light : {FillBound(2.0, 6.0), DisplayPaced(FillBound(2.0, 6.0))}) {
        RenderScale control;
        Played run;
        Play(control, FillBound(10.0, 60.0), 4.0, run);
        ASSERT_LT(control.scale(), 1.0f);
        Play(control, light, 30.0, run);
        EXPECT_EQ(control.scale(), 1.0f);
    }
}

TEST(RenderScale, HitchesAndResetAreNotSlowFrames) {
    RenderScale control;
    Played run;
    // A load or a hidden page: one very long frame among frames on budget, again and again.
    for (int i = 0; i < 40; ++i) {
        control.Feed(0.8);
        Play(
            control, [](float) { return kBudget; }, 0.3, run);
    }
    EXPECT_EQ(run.Lowest(), 1.0f);
    Play(control, FillBound(0.0, 50.0), 3.0, run);
    ASSERT_LT(control.scale(), 1.0f);
    control.Reset();
    EXPECT_EQ(control.scale(), 1.0f);
}

}  // namespace
