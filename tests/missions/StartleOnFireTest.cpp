#include "missions/StartleOnFire.h"

#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/input/TouchInput.h"
#include "platform/pathmover/PathMover.h"
#include "support/EngineFixture.h"

namespace {

class StartleOnFireTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Node& walker = MakeNode("Walker");
        mover = &walker.AddComponent<engine::PathMover>(1.0f);
        mover->waypoints = {{{0, 0, 0}}, {{0, 0, -100}}};
        startle = &walker.AddComponent<StartleOnFire>();
        startle->mover = *mover;
        startle->speed = 6.0f;
        RunFrames(2);
    }
    void Fire() {
        engine::TouchInput::Get().PressButton("Fire1");
        RunFrames(2);
        engine::TouchInput::Get().ReleaseButton("Fire1");
    }
    engine::PathMover* mover = nullptr;
    StartleOnFire* startle = nullptr;
};

// He stands until the first shot, reacts after his moment, and runs off at his bolting speed.
TEST_F(StartleOnFireTest, TheFirstShotSendsHimOffAtHisSpeedAfterHisReaction) {
    RunFor(3.0);
    EXPECT_FALSE(mover->isMoving());
    Fire();
    RunFor(0.4);
    EXPECT_FALSE(mover->isMoving()) << "a first shot that lands still finds him where he stood";
    RunFor(0.2);
    ASSERT_TRUE(mover->isMoving());
    EXPECT_EQ(mover->speed(), 6.0f);
    const float from = mover->node().Position().z;
    RunFor(1.0);
    EXPECT_NEAR(from - mover->node().Position().z, 6.0f, 0.01f);
}

// He bolts once: a route stopped by the rules is not set going again by the next shot.
TEST_F(StartleOnFireTest, HeBoltsOnlyOnce) {
    Fire();
    RunFor(1.0);
    ASSERT_TRUE(mover->isMoving());
    mover->Stop();
    Fire();
    RunFor(1.0);
    EXPECT_FALSE(mover->isMoving());
}

}  // namespace
