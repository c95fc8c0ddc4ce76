/*
 * Checks the things that wait on game time: routines, scheduled calls and fixed steps. A Worker
 * counts what reaches it, and the tests then pause, hide, disable or destroy it, or change the
 * clock's speed and frame length. Routines end when their node is deactivated, while scheduled
 * calls carry on; disabling just the component leaves both running but stops its fixed steps.
 * Several tests run one frame first, so that the worker has started before the measured part
 * begins.
 */
#include <cmath>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameClock;
using testing_support::EngineFixture;

// Counts what reached it: scheduled calls, routine steps, fixed steps.
class Worker : public engine::Component {
  public:
    int scheduledCalls = 0;
    int fixedSteps = 0;
    int framesSeen = 0;
    bool waitDone = false;
    bool routineStarted = false;
    std::vector<double> callTimes;

    // Sets routineStarted ahead of the first wait, so a test can see that StartRoutine runs the
    // body at once up to that point.
    engine::Routine WaitThenMark(double seconds) {
        routineStarted = true;
        co_await engine::Wait{seconds};
        waitDone = true;
    }
    engine::Routine CountFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            co_await engine::NextFrame{};
            ++framesSeen;
        }
    }
    // Hides the node while the routine itself is running. The body carries on to its next wait and
    // ends there, so waitDone must stay false.
    engine::Routine HideOwnObjectThenWait() {
        co_await engine::NextFrame{};
        node().SetActive(false);
        co_await engine::Wait{0.1};
        waitDone = true;
    }
    void ScheduleMark(double seconds) {
        Schedule([this] { ++scheduledCalls; }, seconds);
    }
    void FixedUpdate() override { ++fixedSteps; }
};

class SchedulerTest : public EngineFixture {
  protected:
    Worker& MakeWorker() { return MakeNode("Worker").AddComponent<Worker>(); }
};

TEST_F(SchedulerTest, RoutineRunsAtOnceToItsFirstWaitThenResumesOnLaterFrames) {
    Worker& w = MakeWorker();
    w.StartRoutine(w.CountFrames(3));
    // Even a wait of zero suspends: waitDone is checked after one frame, not straight after the
    // start.
    w.StartRoutine(w.WaitThenMark(0.0));
    EXPECT_EQ(w.framesSeen, 0);
    EXPECT_TRUE(w.routineStarted);
    RunFrames(1);
    EXPECT_EQ(w.framesSeen, 1);
    EXPECT_TRUE(w.waitDone) << "a zero wait ends on the next frame";
    RunFrames(5);
    EXPECT_EQ(w.framesSeen, 3);
    EXPECT_EQ(w.RoutineCount(), 0) << "finished routines are cleaned up";
}

TEST_F(SchedulerTest, DestroyCancelsPendingScheduledCallsAndRoutines) {
    Worker& w = MakeWorker();
    RunFrames(1);
    w.ScheduleMark(0.5);
    w.StartRoutine(w.WaitThenMark(0.5));
    engine::Ref<Worker> ref(w);
    // Copied while the worker is alive, because the reference dangles once the destruction has
    // run.
    const engine::ObjectId id = w.id();
    engine::Destroy(w.node());
    RunFor(1.0);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine_->scheduler().CountFor(id), 0);
}

TEST_F(SchedulerTest, DeactivationStopsRoutinesButNotScheduledCalls) {
    Worker& w = MakeWorker();
    RunFrames(1);
    w.ScheduleMark(0.5);
    w.StartRoutine(w.WaitThenMark(0.5));
    w.node().SetActive(false);
    // Checked before any further frame: deactivation drops the routine at once.
    EXPECT_EQ(w.RoutineCount(), 0);
    RunFor(1.0);
    EXPECT_EQ(w.scheduledCalls, 1);
    EXPECT_FALSE(w.waitDone);
    // Reactivating the node must not bring the routine back, even though its 0.5 s have long
    // passed.
    w.node().SetActive(true);
    RunFor(1.0);
    EXPECT_FALSE(w.waitDone) << "a stopped routine stays stopped";
}

TEST_F(SchedulerTest, RoutineThatHidesItsOwnObjectEndsAtItsNextWait) {
    Worker& w = MakeWorker();
    w.StartRoutine(w.HideOwnObjectThenWait());
    RunFor(0.5);
    EXPECT_FALSE(w.waitDone);
    EXPECT_EQ(w.RoutineCount(), 0);
    EXPECT_EQ(engine_->scheduler().CountFor(w.id()), 0) << "its wait was not left behind";
}

TEST_F(SchedulerTest, DisabledComponentKeepsItsRoutinesAndScheduledCalls) {
    Worker& w = MakeWorker();
    RunFrames(1);
    w.ScheduleMark(0.5);
    w.StartRoutine(w.WaitThenMark(0.5));
    w.SetEnabled(false);
    RunFor(1.0);
    EXPECT_EQ(w.scheduledCalls, 1);
    EXPECT_TRUE(w.waitDone);
    // The counter is not reset after the first frame, so this also relies on that frame taking no
    // fixed step.
    EXPECT_EQ(w.fixedSteps, 0) << "no FixedUpdate while disabled";
}

TEST_F(SchedulerTest, CancelledCallNeverRunsAndOthersStillDo) {
    Worker& w = MakeWorker();
    int kept = 0;
    int cancelled = 0;
    engine::ScheduleToken token = w.Schedule([&] { ++cancelled; }, 0.2);
    // Has the same owner and delay as the cancelled call, so the token must pick out a single
    // call, not whatever is due at that time.
    w.Schedule([&] { ++kept; }, 0.2);
    EXPECT_TRUE(w.IsScheduled(token));
    w.CancelScheduled(token);
    EXPECT_FALSE(w.IsScheduled(token));
    RunFor(0.5);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(kept, 1);
}

TEST_F(SchedulerTest, CallScheduledForZeroSecondsWaitsForTheNextFrame) {
    Worker& w = MakeWorker();
    RunFrames(1);
    int calls = 0;
    // A call that reschedules itself at 0 s must not spin within one frame.
    std::function<void()> again = [&] {
        ++calls;
        w.Schedule(again, 0.0);
    };
    // Each frame runs the one pending call, which queues the next, so three frames give three
    // calls. The function captures itself by reference and must therefore outlive those frames.
    w.Schedule(again, 0.0);
    RunFrames(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, RepeatingCallKeepsTheLeftoverTime) {
    Worker& w = MakeWorker();
    // Frames of 3/32 s (exact in binary) do not divide the 0.25 s beat: a timer
    // that restarted from the late frame would drift and call fewer times.
    const double frame = 3.0 / 32.0;
    w.ScheduleRepeating([&] { w.callTimes.push_back(GameClock::now); }, 0.25, 0.25);
    RunFrames(22, frame);  // 2.0625 s
    // Beats at 0.25, 0.5 and so on up to 2.0 s fit into 2.0625 s, which makes eight.
    ASSERT_EQ(w.callTimes.size(), 8u);
    for (size_t k = 0; k < w.callTimes.size(); ++k) {
        const double beat = 0.25 * static_cast<double>(k + 1);
        EXPECT_GE(w.callTimes[k], beat - 1e-9);
        // A call may come late by less than one frame. The first beat is met by the third frame,
        // at 0.28125 s, below the limit of 0.34375 s.
        EXPECT_LT(w.callTimes[k], beat + frame) << "call " << k << " drifted off its beat";
    }
}

// Speed scales game time: at 0.6, two real seconds are 1.2 game seconds, enough for a 1 s wait and
// for 60 steps of 0.02 s.
struct ClockCase {
    const char* name;
    double speed;
    bool waitsFinish;
    int fixedSteps;  // over 2 s of real time
};

void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.name;
}

// Reuses the worker helper of SchedulerTest and adds the clock case as its parameter.
class ClockSpeed : public SchedulerTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockSpeed, WaitsScheduledCallsAndFixedStepsCountGameTime) {
    const ClockCase& c = GetParam();
    Worker& w = MakeWorker();
    RunFrames(1);
    GameClock::speed = c.speed;
    // Leaves the first frame out of the count, so that just the two measured seconds are compared.
    w.fixedSteps = 0;
    w.ScheduleMark(1.0);
    w.StartRoutine(w.WaitThenMark(1.0));
    w.StartRoutine(w.CountFrames(10));
    const double before = GameClock::now;
    RunFor(2.0);
    EXPECT_EQ(w.scheduledCalls, c.waitsFinish ? 1 : 0);
    EXPECT_EQ(w.waitDone, c.waitsFinish);
    // Time left over from a partial step can shift the count by one either way.
    EXPECT_NEAR(w.fixedSteps, c.fixedSteps, 1);
    EXPECT_EQ(w.framesSeen, 10) << "next-frame waits count frames, not time";
    // The tolerance is finer than the 2e-7 s that the almost stopped clock gains, so a clock that
    // rounded this to zero would fail.
    EXPECT_NEAR(GameClock::now - before, 2.0 * c.speed, 1e-9);
    if (c.speed > 0.0) {
        EXPECT_GT(GameClock::now, before) << "an almost stopped clock still moves";
    }
}

INSTANTIATE_TEST_SUITE_P(Engine, ClockSpeed,
                         ::testing::Values(ClockCase{"Normal", 1.0, true, 100},
                                           ClockCase{"Slow", 0.6, true, 60},
                                           ClockCase{"Stopped", 0.0, false, 0},
                                           ClockCase{"AlmostStopped", 1e-7, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, FixedStepsFollowGameTimeWhateverTheFrameRate) {
    Worker& w = MakeWorker();
    RunFrames(1);
    w.fixedSteps = 0;
    // A 0.05 s frame holds two and a half steps of 0.02 s, so the remainder must carry over to
    // reach 50.
    RunFor(1.0, 0.05);  // two or three steps some frames
    EXPECT_NEAR(w.fixedSteps, 50, 1);
    w.fixedSteps = 0;
    // Here four frames of 0.005 s make up one step.
    RunFor(1.0, 0.005);  // most frames have none
    EXPECT_NEAR(w.fixedSteps, 50, 1);
}

TEST_F(SchedulerTest, FrameTimeIsClampedAndScaled) {
    // The frame is longer than the limit, so the real frame time is cut to kMaxFrameTime.
    RunFrames(1, 0.5);
    EXPECT_DOUBLE_EQ(GameClock::realFrameTime, GameClock::kMaxFrameTime);
    GameClock::speed = 0.0;
    RunFrames(1, 0.05);
    // Speed scales frameTime alone; realFrameTime keeps the real length even when game time stands
    // still.
    EXPECT_DOUBLE_EQ(GameClock::frameTime, 0.0);
    EXPECT_DOUBLE_EQ(GameClock::realFrameTime, 0.05);
}

}  // namespace
