/*
 * Checks how EnergyBar turns elapsed clock time into energy, using the energy and last refill time
 * stored in the profile. There are two routes: whole hours away are credited once at launch, and
 * after that single units arrive while frames run. Each test writes the profile first and then
 * adds the component, because the bar reads the stored values as it is created. The fixture's
 * clock is moved by hand, so exact times can be compared.
 */
#include <string>

#include <gtest/gtest.h>

#include "menus/EnergyBar.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Scene.h"
#include "profile/PlayerPrefsManager.h"
#include "support/EngineFixture.h"

namespace {

using engine::LocalClock;
using Prefs = PlayerPrefsManager;

constexpr uint64_t kMinute = LocalClock::kTicksPerMinute;

class EnergyBarTest : public testing_support::EngineFixture {
  protected:
    uint64_t Now() const { return clock_->NowTicks(); }
    // The profile as the player left it `minutesAgo` minutes before this launch.
    void LeftMinutesAgo(double minutesAgo, int energy) {
        Prefs::SetEnergy(energy);
        // The refill time is stored as a decimal string of clock ticks, the form in which the
        // tests compare it.
        Prefs::SetLastChestOpen(std::to_string(Now() - static_cast<uint64_t>(minutesAgo * kMinute)));
    }
    // The launch credit is already in the profile when this returns; no frame has to run first.
    EnergyBar& Launch(const std::string& name = "EnergyBar") {
        return MakeNode(name).AddComponent<EnergyBar>();
    }
};

struct AwayCase {
    double minutes;
    int energyBefore;
    int energyAfter;
    bool refillTimeMoves;
};

// One unit per whole hour, capped at ten: 61 minutes give 7 + 1 = 8, 150 give 3 + 2 = 5, and 180
// give 9 + 3, cut to 10. A stored 12 is brought down to 10 as well. A credit moves the refill time
// to now, so the odd half hour of the 150 is dropped, while 59 minutes leave it where it was.
TEST_F(EnergyBarTest, CreditsWholeHoursAwayOnceAtLaunch) {
    const AwayCase cases[] = {
        {59.0, 7, 7, false}, {61.0, 7, 8, true},   {180.0, 9, 10, true},
        {150.0, 3, 5, true}, {660.0, 0, 10, true}, {24 * 60.0, 12, 10, true},
    };
    for (const AwayCase& c : cases) {
        SCOPED_TRACE("minutes away " + std::to_string(c.minutes));
        // Each case needs a new engine: a bar left from the case before would make the new one a
        // later copy, which removes itself.
        engine_.reset();
        SetUp();
        LeftMinutesAgo(c.minutes, c.energyBefore);
        const std::string storedBefore = Prefs::GetLastChestOpen();
        Launch();
        EXPECT_EQ(Prefs::GetEnergy(), c.energyAfter);
        if (c.refillTimeMoves) {
            EXPECT_EQ(Prefs::GetLastChestOpen(), std::to_string(Now()));
        } else {
            EXPECT_EQ(Prefs::GetLastChestOpen(), storedBefore);
        }
    }
}

TEST_F(EnergyBarTest, AbsentRefillTimeFillsUpAndStartsCountingNow) {
    Prefs::SetEnergy(2);
    Launch();
    EXPECT_EQ(Prefs::GetEnergy(), 10);
    EXPECT_EQ(Prefs::GetLastChestOpen(), std::to_string(Now()));
}

TEST_F(EnergyBarTest, DamagedRefillTimeCreditsNothingThenRefillsOnTheNextStep) {
    for (const char* damaged : {"soon", "", "12abc", "-5", "99999999999999999999999"}) {
        SCOPED_TRACE(std::string("stored '") + damaged + "'");
        engine_.reset();
        SetUp();
        Prefs::SetEnergy(6);
        Prefs::SetLastChestOpen(damaged);
        EnergyBar& bar = Launch();
        EXPECT_EQ(Prefs::GetEnergy(), 6);
        // Zero stands for an unreadable time. Launch must not take it for a real one, or the huge
        // gap up to now would fill the bar; the next step does find the interval long past and
        // grants one unit.
        EXPECT_EQ(bar.lastChestOpen, 0u);
        RunFrames(2);
        EXPECT_EQ(Prefs::GetEnergy(), 7);
        EXPECT_EQ(Prefs::GetLastChestOpen(), std::to_string(Now()));
    }
}

TEST_F(EnergyBarTest, RefillGrantsOneUnitPerIntervalFromTheLastGrant) {
    LeftMinutesAgo(6.0 / 60.0, 4);  // six seconds ago, interval five
    Launch();
    RunFrames(2);  // the first fixed step comes in the second frame
    EXPECT_EQ(Prefs::GetEnergy(), 5);
    EXPECT_EQ(Prefs::GetLastChestOpen(), std::to_string(Now()));

    // The next unit counts from that grant, however long the game ran since.
    clock_->Set(Now() + 4 * LocalClock::kTicksPerSecond);
    // The clock stands four seconds past the grant, short of the five needed, and running frames
    // does not make up the difference. Two more seconds make six, and the unit comes.
    RunFor(1.0);
    EXPECT_EQ(Prefs::GetEnergy(), 5);
    clock_->Set(Now() + 2 * LocalClock::kTicksPerSecond);
    RunFrames(2);
    EXPECT_EQ(Prefs::GetEnergy(), 6);
}

TEST_F(EnergyBarTest, FullEnergyNeverTouchesTheProfile) {
    LeftMinutesAgo(30.0, 10);
    const std::string stored = Prefs::GetLastChestOpen();
    Launch();
    clock_->Set(Now() + 10 * kMinute);
    RunFor(2.0);
    EXPECT_EQ(Prefs::GetEnergy(), 10);
    EXPECT_EQ(Prefs::GetLastChestOpen(), stored);
}

// The stored time lies two hours ahead, where an unsigned subtraction would wrap to an enormous
// gap. Launch credits nothing, and the first step grants one unit and resets the time to now, so
// the player need not wait for the clock to catch up.
TEST_F(EnergyBarTest, ClockSetBackCreditsNothingButRefillsAtOnce) {
    Prefs::SetEnergy(3);
    Prefs::SetLastChestOpen(std::to_string(Now() + 120 * kMinute));
    Launch();
    EXPECT_EQ(Prefs::GetEnergy(), 3);
    RunFrames(2);
    EXPECT_EQ(Prefs::GetEnergy(), 4);
    EXPECT_EQ(Prefs::GetLastChestOpen(), std::to_string(Now()));
}

TEST_F(EnergyBarTest, OneInstanceLivesAcrossScenesAndLaterCopiesRemoveThemselves) {
    engine_->RegisterScene("Later", [](engine::SceneSteps& steps) {
        steps.Add([](engine::Scene& scene) { scene.CreateNode("EnergyBar").AddComponent<EnergyBar>(); });
    });
    LeftMinutesAgo(1.0, 10);
    EnergyBar& first = Launch();
    RunFrames(1);
    engine_->LoadScene(1);
    RunFrames(2);
    ASSERT_TRUE(EnergyBar::instance);
    EXPECT_EQ(EnergyBar::instance.get(), &first);
    EXPECT_EQ(engine::FindAll<EnergyBar>().size(), 1u);

    // Only the first counts: its interval is converted once.
    EXPECT_FLOAT_EQ(first.secondsToWait, 5000.0f);
}

}  // namespace
