/*
 * Fires real bullets through Ballistics at a target 120 units away and checks when BulletCamera
 * takes over the view and the clock. ConsiderShot decides at launch whether a show starts; the
 * show then goes from Follow to Look and ends by itself or through Skip. GameClock::speed and the
 * hooks playIsLive and worthFollowing are static, so a test sets them for the class and not for
 * one camera. While play is not live, the camera must leave the speed to whoever set it.
 */
#include <gtest/gtest.h>

#include "platform/core/GameClock.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/weaponkit/Ballistics.h"
#include "platform/weaponkit/BulletCamera.h"
#include "platform/weaponkit/DamageReceiver.h"
#include "platform/weaponkit/HitZone.h"
#include "support/EngineFixture.h"

using engine::BulletCamera;
using engine::GameClock;

namespace {

// Only counts strikes. It does nothing to the target, so the same target can be shot again within
// a test.
class QuietReceiver : public engine::DamageReceiver {
  public:
    bool ApplyDamage(int, glm::vec3, engine::Node*, float, int) override {
        ++hits;
        return false;
    }
    void ShotDetector(bool) override {}
    int hits = 0;
};

class BulletCameraTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Node& target = MakeNode("Target");
        target.SetPosition({0, 0, -120});
        receiver = &target.AddComponent<QuietReceiver>();
        engine::Node& chest = target.CreateChild("Chest");
        // Shots at height 1.5 go straight at the centre of this box. The collider and the hit zone
        // are on the child, the receiver on its parent.
        chest.SetLocalPosition({0, 1.5f, 0});
        chest.AddComponent<engine::BoxCollider>(glm::vec3(0.6f, 0.8f, 0.4f));
        chest.AddComponent<engine::HitZone>();
        engine::Node& rig = MakeNode("BulletCamera");
        follower = &rig.AddComponent<BulletCamera>();
        engine::Node& eye = rig.CreateChild("Eye");
        own = &eye.AddComponent<engine::Camera>();
        own->depth = 10;
        // Starts switched off, so own->enabled() tells whether the follower has taken over the
        // view.
        own->SetEnabled(false);
        follower->camera = engine::Ref<engine::Camera>(*own);
        RunFrames(1);
    }
    // Flies along -Z at 900 units a second, so the 120 units to the target take about 0.13 seconds
    // at full speed.
    engine::BulletShot Shot(float height) const {
        engine::BulletShot shot;
        shot.origin = {0, height, 0};
        shot.velocity = {0, 0, -900};
        return shot;
    }
    // The launch comes first because ConsiderShot needs its result. The bullet is therefore in
    // flight whatever the camera answers, and the returned bool says only whether a show began.
    bool Fire(float height) {
        const auto shot = Shot(height);
        return follower->ConsiderShot(engine::Ballistics::Get().Launch(shot), shot);
    }
    // Runs until the show is over (or a cap of real seconds).
    void RunUntilIdle(double cap = 20.0) {
        // Counts a sixtieth of a second for each frame. The cap turns a show that never ends into
        // a failed check instead of a test that hangs.
        for (double t = 0; follower->showing() && t < cap; t += 1.0 / 60) {
            RunFrames(1);
        }
    }
    QuietReceiver* receiver = nullptr;
    BulletCamera* follower = nullptr;
    engine::Camera* own = nullptr;
};

TEST_F(BulletCameraTest, FollowsAShotAtACharacterInSlowMotionThenGivesTheClockBack) {
    BulletCamera::playIsLive = [] { return true; };
    ASSERT_TRUE(Fire(1.5f));
    EXPECT_TRUE(own->enabled());
    // Slowed but not stopped: at a speed of 0 the bullet would never arrive and the show could not
    // end.
    EXPECT_LT(GameClock::speed, 1.0);
    EXPECT_GT(GameClock::speed, 0.0);
    RunFrames(3);
    EXPECT_EQ(follower->phase(), BulletCamera::Phase::Follow);
    // It rides behind the bullet, between the muzzle and the target.
    const float z = own->node().Position().z;
    EXPECT_LT(z, 0.0f);
    EXPECT_GT(z, -120.0f);

    RunUntilIdle();
    EXPECT_EQ(receiver->hits, 1);
    EXPECT_FALSE(follower->showing());
    EXPECT_FALSE(own->enabled());
    EXPECT_DOUBLE_EQ(GameClock::speed, 1.0);
}

TEST_F(BulletCameraTest, IgnoresMissesAndCloseShots) {
    EXPECT_FALSE(Fire(6.0f));  // over the head, into nothing
    // More than the 120 units to the target, so the shot that is otherwise followed now counts as
    // too close.
    follower->minDistance = 200.0f;
    EXPECT_FALSE(Fire(1.5f));
    EXPECT_DOUBLE_EQ(GameClock::speed, 1.0);
}

// The game keeps the show for the shots it celebrates: a zone it turns down is hit at full speed.
TEST_F(BulletCameraTest, LeavesAShotAloneWhenTheGameSaysItIsNotWorthFollowing) {
    const engine::HitZone* asked = nullptr;
    BulletCamera::worthFollowing = [&asked](const engine::HitZone& zone) {
        asked = &zone;
        return false;
    };
    EXPECT_FALSE(Fire(1.5f));
    EXPECT_FALSE(own->enabled());
    EXPECT_DOUBLE_EQ(GameClock::speed, 1.0);
    // Shows that the hook was really asked, and guards the use of the pointer on the next line.
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->node().name(), "Chest");
    // Half a second of frames, well over the 0.13 seconds of flight.
    RunFrames(30);
    EXPECT_EQ(receiver->hits, 1) << "the bullet still flies and strikes";

    BulletCamera::worthFollowing = [](const engine::HitZone&) { return true; };
    EXPECT_TRUE(Fire(1.5f));
}

TEST_F(BulletCameraTest, LooksAtTheBodyPartItIsGiven) {
    engine::Node& part = MakeNode("DeadHead");
    // Lies 5 units to the side of the line of fire, so a camera still looking along the shot would
    // fail the check on its direction.
    part.SetPosition({5, 0.3f, -118});
    ASSERT_TRUE(Fire(1.5f));
    // Waits for Follow to end before handing over the part, and gives up after 600 frames, so a
    // stuck phase fails the later assertion.
    for (int i = 0; i < 600 && follower->phase() == BulletCamera::Phase::Follow; ++i) {
        RunFrames(1);
    }
    follower->SetLookTarget(part);
    RunFrames(2);
    ASSERT_EQ(follower->phase(), BulletCamera::Phase::Look);
    const glm::vec3 toPart = glm::normalize(part.Position() - own->node().Position());
    // Both vectors have length 1, so the product is the cosine of the angle between them: 0.999
    // allows about 2.6 degrees.
    EXPECT_GT(glm::dot(own->node().Forward(), toPart), 0.999f);
}

TEST_F(BulletCameraTest, ATapSkipsTheShow) {
    ASSERT_TRUE(Fire(1.5f));
    RunFrames(2);
    // The view and the clock are given back within the call, as no frame runs before the checks.
    follower->Skip();
    EXPECT_FALSE(follower->showing());
    EXPECT_DOUBLE_EQ(GameClock::speed, 1.0);
    RunFor(0.5);
    EXPECT_EQ(receiver->hits, 1);  // the bullet still arrives, at full speed
}

// Pause (0) and the outcome screens (almost stopped) set their own speeds; the camera keeps off.
TEST_F(BulletCameraTest, LeavesTheClockAloneWhilePlayIsNotLive) {
    // The second speed is tiny but not 0, so a camera that looked only for a full stop would fail
    // on it.
    for (double held : {0.0, 1e-7}) {
        SCOPED_TRACE(held);
        bool live = false;
        BulletCamera::playIsLive = [&] { return live; };
        GameClock::speed = held;
        // The show still starts while play is not live; only the clock is left alone.
        ASSERT_TRUE(Fire(1.5f));
        RunFrames(30);
        EXPECT_DOUBLE_EQ(GameClock::speed, held);
        follower->Skip();
        EXPECT_DOUBLE_EQ(GameClock::speed, held);

        // Paused in the middle of a live show: the pause's speed stands, the end leaves it too.
        live = true;
        GameClock::speed = 1.0;
        // Gives the first bullet time to land at normal speed before the next one is fired.
        RunFor(1.0);
        ASSERT_TRUE(Fire(1.5f));
        RunFrames(2);
        live = false;
        // Replaces the slow motion that the running show had set. The camera must neither write
        // its own speed again nor restore 1 when it is skipped.
        GameClock::speed = held;
        RunFrames(30);
        EXPECT_DOUBLE_EQ(GameClock::speed, held);
        follower->Skip();
        EXPECT_DOUBLE_EQ(GameClock::speed, held);
        GameClock::speed = 1.0;
        RunFor(1.0);
    }
}

}  // namespace
