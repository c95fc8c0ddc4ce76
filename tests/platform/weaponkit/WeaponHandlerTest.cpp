/*
 * Checks how the weapon handler picks rifles, passes on fire, scope and aim commands, and respects
 * the game's hooks. The hooks for the selected rifle, ownership and selection reports are set
 * before the first frame, because the handler makes its first selection in that frame. Shots are
 * counted on the rifle or looked up in Ballistics, which all launched bullets share. The rifle
 * itself decides whether a shot may leave, so calling Shoot on every frame is how a held trigger
 * is tested.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "KitRig.h"
#include "platform/core/GameClock.h"
#include "platform/weaponkit/Ballistics.h"
#include "support/EngineFixture.h"

using engine::Rifle;
using kit_test::BuildRig;
using kit_test::TestRifle;

namespace {

class WeaponHandlerTest : public testing_support::EngineFixture {};

TEST_F(WeaponHandlerTest, StartsWithTheSelectedRifleAndFallsBackToTheFirst) {
    struct Case {
        int selected;
        int expected;
    };
    // With three rifles the valid indices are 0 to 2. The value 3 is just past the end, and it
    // falls back to the first rifle just as -1 and 99 do.
    for (const Case c : {Case{2, 2}, Case{0, 0}, Case{3, 0}, Case{-1, 0}, Case{99, 0}}) {
        SCOPED_TRACE(c.selected);
        auto rig = BuildRig(scene(), {TestRifle(), TestRifle(), TestRifle()});
        rig.handler->selectedRifle = [&] { return c.selected; };
        RunFrames(1);
        EXPECT_EQ(rig.handler->currentIndex(), c.expected);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(rig.rifles[i]->node().activeSelf(), i == c.expected);
        }
        // Removes this rig before the next round builds another in the same scene.
        engine::Destroy(*rig.body);
        RunFrames(1);
    }
}

TEST_F(WeaponHandlerTest, NextRifleWrapsAndDoesNothingWhileDisabled) {
    auto rig = BuildRig(scene(), {TestRifle(), TestRifle()});
    // Starts on the last of the two rifles, so the first switch has to wrap round to 0.
    rig.handler->selectedRifle = [] { return 1; };
    RunFrames(1);
    rig.handler->NextRifle();
    EXPECT_EQ(rig.handler->currentIndex(), 0);
    rig.handler->NextRifle();
    EXPECT_EQ(rig.handler->currentIndex(), 1);
    rig.handler->SetEnabled(false);
    rig.handler->NextRifle();
    EXPECT_EQ(rig.handler->currentIndex(), 1);
}

TEST_F(WeaponHandlerTest, NextRifleSkipsWhatThePlayerDoesNotOwnAndReportsEachSelection) {
    auto rig = BuildRig(scene(), {TestRifle(), TestRifle(), TestRifle(), TestRifle()});
    // Leaves gaps at 1 and 3, so the switch must skip one index in the middle and another at the
    // wrap. The first 0 in told comes from the selection at the start, the rest from the three
    // calls.
    rig.handler->ownsRifle = [](int index) { return index == 0 || index == 2; };
    std::vector<int> told;
    rig.handler->onRifleSelected = [&](int index) { told.push_back(index); };
    RunFrames(1);
    EXPECT_EQ(rig.handler->OwnedRifleCount(), 2);
    rig.handler->NextRifle();
    rig.handler->NextRifle();
    rig.handler->NextRifle();
    EXPECT_EQ(told, (std::vector<int>{0, 2, 0, 2}));

    rig.handler->ownsRifle = [](int index) { return index == 2; };
    rig.handler->NextRifle();
    EXPECT_EQ(rig.handler->currentIndex(), 2) << "nothing else to switch to";
}

TEST_F(WeaponHandlerTest, NoShotLeavesWhileTheGameSaysNo) {
    auto rig = BuildRig(scene(), {TestRifle()});
    bool allowed = false;
    // Refers to the local flag, so changing allowed takes effect at the next shot without setting
    // the hook again.
    rig.handler->mayFire = [&] { return allowed; };
    RunFrames(1);
    rig.handler->Shoot();
    RunFrames(1);
    EXPECT_EQ(rig.rifles[0]->shotsFired(), 0);
    // A refused shot must not use up a round either.
    EXPECT_EQ(rig.rifles[0]->ammo(), rig.rifles[0]->sheet.magazineSize);
    allowed = true;
    rig.handler->Shoot();
    EXPECT_EQ(rig.rifles[0]->shotsFired(), 1);
}

TEST_F(WeaponHandlerTest, OperationsWithoutARifleDoNothing) {
    // No rifles at all, so current() is null and every operation below has to cope with that.
    auto rig = BuildRig(scene(), {});
    RunFrames(1);
    ASSERT_EQ(rig.handler->current(), nullptr);
    rig.handler->Shoot();
    rig.handler->Scope(true);
    rig.handler->ZoomStep(1);
    rig.handler->AimOffset({1, 1});
    rig.handler->Reload();
    rig.handler->NextRifle();
    RunFrames(5);
    EXPECT_EQ(engine::Ballistics::Get().inFlight(), 0);
    EXPECT_FLOAT_EQ(rig.eye->fieldOfView, rig.handler->normalFieldOfView);
}

// Fire held every frame for three seconds: the rifle's own interval and bolt set the pace.
TEST_F(WeaponHandlerTest, HeldFireShootsAtTheRiflesOwnRate) {
    struct Case {
        float interval, bolt;
        int expected;  // shots in 3 s with the first at t = 0
    };
    // The longer of the two times sets the pace. Interval 0.25 with bolt 0.6 fires at 0, 0.6, 1.2,
    // 1.8 and 2.4, five shots; interval 0.5 with bolt 0.2 fires six, the last at 2.5.
    for (const Case c : {Case{0.5f, 0.2f, 6}, Case{1.0f, 0.2f, 3}, Case{0.25f, 0.6f, 5}}) {
        SCOPED_TRACE(c.interval);
        auto rig = BuildRig(scene(), {TestRifle(c.interval, c.bolt)});
        RunFrames(1);
        // Stops just short of 3 seconds, so that a shot due exactly at 3 is not counted.
        const double until = engine::GameClock::now + 2.99;
        while (engine::GameClock::now < until) {
            rig.handler->Shoot();
            rig.handler->Shoot();  // asking twice in a frame changes nothing
            RunFrames(1);
        }
        EXPECT_EQ(rig.rifles[0]->shotsFired(), c.expected);
        engine::Destroy(*rig.body);
        RunFrames(1);
    }
}

TEST_F(WeaponHandlerTest, MagazineEmptiesThenReloadsAndRefillsBeforeFiringAgain) {
    auto sheet = TestRifle(0.1f, 0.1f);
    sheet.magazineSize = 2;
    sheet.reloadTime = 1.0f;
    auto rig = BuildRig(scene(), {sheet});
    Rifle& rifle = *rig.rifles[0];
    RunFrames(1);
    // Two rounds at 0.1 seconds apart are gone early in this loop. The reload then takes a full
    // second, so it is still running when the loop ends.
    for (int i = 0; i < 30; ++i) {  // half a second of held fire
        rig.handler->Shoot();
        RunFrames(1);
    }
    EXPECT_EQ(rifle.shotsFired(), 2);
    EXPECT_EQ(rifle.state(), Rifle::State::Reloading);  // an empty magazine reloads by itself
    EXPECT_FALSE(rifle.Reload());                       // already busy
    // The reload began during the loop, so one more second is enough to finish it.
    RunFor(1.0);
    EXPECT_EQ(rifle.state(), Rifle::State::Idle);
    EXPECT_EQ(rifle.ammo(), 2);
    EXPECT_FALSE(rifle.Reload());  // full: nothing to do
}

// The view takes the scope's field of view in the frame the scope asks for it, and keeps it.
TEST_F(WeaponHandlerTest, TheViewTakesTheZoomStepInTheSameFrameAndBack) {
    auto rig = BuildRig(scene(), {TestRifle()});
    RunFrames(1);
    rig.handler->Scope(true);
    RunFrames(1);
    EXPECT_NEAR(rig.eye->fieldOfView, 20.0f, 0.01f);
    // The scope's 20 degrees over the normal 60. The controller's turns shrink by the same third.
    EXPECT_NEAR(rig.handler->ZoomFactor(), 20.0f / 60.0f, 1e-3f);
    // Four steps up from 0 stop at 2, the last entry in the list, and three steps down later stop
    // at 0.
    for (int step : {1, 1, 1, 1}) {  // held within the list
        rig.handler->ZoomStep(step);
    }
    EXPECT_EQ(rig.rifles[0]->zoomStep(), 2);
    RunFrames(1);
    EXPECT_NEAR(rig.eye->fieldOfView, 5.0f, 0.01f);
    RunFor(1.0);
    EXPECT_NEAR(rig.eye->fieldOfView, 5.0f, 0.01f) << "nothing moves it without input";
    for (int step : {-1, -1, -1}) {
        rig.handler->ZoomStep(step);
    }
    EXPECT_EQ(rig.rifles[0]->zoomStep(), 0);
    rig.handler->Scope(false);
    RunFrames(1);
    EXPECT_NEAR(rig.eye->fieldOfView, 60.0f, 0.01f);
}

TEST_F(WeaponHandlerTest, EachUnitOfAimOffsetTiltsTheShotByAThousandth) {
    auto rig = BuildRig(scene(), {TestRifle()});
    RunFrames(1);
    // Offsets add up until the shot, so these two calls together give (3, -2).
    rig.handler->AimOffset({3, 0});
    rig.handler->AimOffset({0, -2});
    rig.handler->Shoot();
    // Looks up the flight numbered 1, the only shot fired in this test.
    const auto* flight = engine::Ballistics::Get().Find(1);
    ASSERT_NE(flight, nullptr);
    const glm::vec3 d = glm::normalize(flight->shot.velocity);
    // Looking down -Z: right is +X, up is +Y.
    EXPECT_NEAR(std::atan2(d.x, -d.z), 0.003f, 1e-5f);
    EXPECT_NEAR(std::atan2(d.y, -d.z), -0.002f, 1e-5f);
}

}  // namespace
