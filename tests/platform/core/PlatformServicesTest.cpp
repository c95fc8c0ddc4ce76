/*
 * Checks the random numbers, the local clock and the log that the engine offers to game code.
 * Random and Log are reached through static calls, yet their state belongs to one run of the app:
 * two tests replace the engine and expect the default seed and an empty log. The fixture supplies
 * a clock that moves when told to, while one test reads the system clock directly.
 */
#include <chrono>
#include <ctime>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "support/EngineFixture.h"

namespace {

using engine::LocalClock;
using engine::Log;
using engine::Random;
using testing_support::EngineFixture;

using PlatformServicesTest = EngineFixture;

TEST_F(PlatformServicesTest, IntRangeExcludesTheUpperBoundAndCoversTheRest) {
    std::set<int> seen;
    // With four possible values, 2000 even draws leave practically no chance that one is missed.
    for (int i = 0; i < 2000; ++i) {
        const int value = Random::Range(2, 6);
        ASSERT_GE(value, 2);
        ASSERT_LT(value, 6);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
    // An empty range returns its bound, and a range of width one can give just its lower end.
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(-1, 0), -1);
}

TEST_F(PlatformServicesTest, FloatRangeStaysWithinBothEnds) {
    for (int i = 0; i < 2000; ++i) {
        const float value = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(value, -1.5f);
        ASSERT_LE(value, 2.5f);
    }
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

TEST_F(PlatformServicesTest, SeedRepeatsTheSequenceAndEveryAppStartsAlike) {
    auto draw = [] {
        std::vector<int> values;
        for (int i = 0; i < 16; ++i) {
            values.push_back(Random::Range(0, 1000));
        }
        return values;
    };
    // Drawn before the first Seed call, so this is the default sequence. An earlier draw in this
    // test would shift it and break the comparison at the end.
    const std::vector<int> fresh = draw();
    Random::Seed(7);
    const std::vector<int> seven = draw();
    Random::Seed(7);
    EXPECT_EQ(draw(), seven);
    EXPECT_NE(seven, fresh);

    // The old engine is destroyed first; assigning directly would build the new one while the old
    // one still exists.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    EXPECT_EQ(draw(), fresh) << "a new app starts from the default seed";
}

TEST_F(PlatformServicesTest, TicksCountFromYearOne) {
    using namespace std::chrono;
    // The span is 719162 days. Times 86400 seconds and ten million ticks a second, that gives
    // 621355968000000000.
    const auto days = sys_days{year{1970} / January / 1} - sys_days{year{1} / January / 1};
    EXPECT_EQ(LocalClock::kUnixEpochTicks, static_cast<uint64_t>(days.count()) * 86400ull * 10'000'000ull);

    // The system clock reads local wall time.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const uint64_t expected = LocalClock::kUnixEpochTicks +
                              static_cast<uint64_t>(now + local.tm_gmtoff) * LocalClock::kTicksPerSecond;
    const uint64_t read = engine::SystemLocalClock().NowTicks();
    // Five seconds cover the gap between the two readings. Values of this size are about 128 ticks
    // apart as doubles, far below the tolerance.
    EXPECT_NEAR(static_cast<double>(read), static_cast<double>(expected), 5.0 * LocalClock::kTicksPerSecond);
}

TEST_F(PlatformServicesTest, FakeClockMovesOnlyWhenTold) {
    EXPECT_EQ(LocalClock::Now(), LocalClock::kUnixEpochTicks);
    // Running frames moves game time but must leave the fake local clock where it is.
    RunFor(1.0);
    EXPECT_EQ(LocalClock::Now(), LocalClock::kUnixEpochTicks);
    clock_->AdvanceMinutes(30);
    EXPECT_EQ(LocalClock::Now(), LocalClock::kUnixEpochTicks + 30 * LocalClock::kTicksPerMinute);
}

TEST_F(PlatformServicesTest, LogKeepsExactLinesWithTheirLevelUntilTheNextApp) {
    Log::Info("Login Successfully");
    Log::Warning("Profile damaged");
    Log::Error("Video Failed to load");
    // Stops the test on a shorter log, since back() on an empty one is undefined.
    ASSERT_GE(Log::Lines().size(), 3u);
    const auto& last = Log::Lines().back();
    EXPECT_EQ(last.level, Log::Level::Error);
    EXPECT_EQ(last.text, "Video Failed to load");
    EXPECT_TRUE(Log::Contains("Login Successfully"));
    EXPECT_FALSE(Log::Contains("Login")) << "matches are exact, not partial";

    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    EXPECT_FALSE(Log::Contains("Login Successfully"));
}

}  // namespace
