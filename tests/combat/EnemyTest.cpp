/*
 * Drives enemies through simulated frames in a scratch scene and checks when they decide, how they
 * turn, fall and run, and when a gunman's shots reach a health slider. The walking tests write the
 * decision timer, state and target directly, then read back position, heading and fall speed. The
 * shooting tests let the gunman fire on its own timer and use the slider value as the record of
 * what landed. Simulated time is the only driver, so the run lengths are chosen to fall just
 * before or after an expected event.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "combat/Enemy.h"
#include "combat/EnemyShoot.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Slider.h"
#include "support/EngineFixture.h"

namespace {

class EnemyTest : public testing_support::EngineFixture {
  protected:
    Enemy& Walker(glm::vec3 feet, bool withGround = true) {
        if (withGround) {
            engine::Node& ground = MakeNode("Ground");
            // The box is 1 high and centred at -0.5, so its top lies at y = 0 and feet heights
            // read directly as height above ground.
            ground.SetPosition({0, -0.5f, 0});
            ground.AddComponent<engine::BoxCollider>(glm::vec3(1000, 1, 1000));
        }
        engine::Node& node = MakeNode("Enemy");
        node.SetPosition(feet);
        node.AddComponent<engine::CharacterController>();
        return node.AddComponent<Enemy>();
    }
};

TEST_F(EnemyTest, EqualDelaysGiveDecisionsAtAFixedPeriod) {
    engine::Random::Seed(3);
    Enemy& enemy = Walker({0, 0.05f, 0});
    enemy.AiDelayMin = enemy.AiDelayMax = 0.5f;
    std::vector<int> decisionFrames;
    for (int frame = 0; frame < 200; ++frame) {
        const float before = enemy.timethink;
        RunFrames(1, 0.05);
        // The timer runs down between decisions, so a rise across one frame means a new delay was
        // drawn. With equal minimum and maximum that delay is exactly 0.5.
        if (enemy.timethink > before) {
            decisionFrames.push_back(frame);
            EXPECT_EQ(enemy.timethink, 0.5f);
            EXPECT_NEAR(enemy.targetPosition.y, enemy.node().Position().y, 1e-3f);
            EXPECT_LE(std::abs(enemy.targetPosition.x), 200.0f);
            EXPECT_TRUE(enemy.state == 0 || enemy.state == 1);
        }
    }
    // 200 frames of 0.05 s make 10 s, room for about twenty half-second periods. The check also
    // guarantees that index 1 exists for the reference gap below.
    ASSERT_GE(decisionFrames.size(), 10u);
    for (size_t i = 2; i < decisionFrames.size(); ++i) {
        EXPECT_EQ(decisionFrames[i] - decisionFrames[i - 1], decisionFrames[1] - decisionFrames[0]);
    }
}

TEST_F(EnemyTest, AStandingEnemyStillTurnsTowardItsTargetAndFalls) {
    Enemy& enemy = Walker({0, 50, 0}, false);
    // A delay of 1000 s keeps the enemy from deciding during the run, which would overwrite the
    // state and target set here.
    enemy.timethink = 1000.0f;
    enemy.state = 1;
    enemy.targetPosition = {10, 0, 0};
    RunFor(1.0);
    const glm::vec3 at = enemy.node().Position();
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    EXPECT_NEAR(at.z, 0.0f, 1e-4f);
    EXPECT_LT(at.y, 0.0f);  // fell a long way under -90 × Speed
    EXPECT_LT(enemy.fallvelocity, -80.0f);
    // A dot product above 0.99 means within about 8 degrees of +X, even though the target's height
    // differs from the enemy's throughout most of the fall.
    EXPECT_GT(glm::dot(enemy.node().Forward(), glm::vec3(1, 0, 0)), 0.99f);
}

TEST_F(EnemyTest, WithoutGravityTheEnemyNeverFalls) {
    Enemy& enemy = Walker({0, 50, 0}, false);
    enemy.GravityMult = 0.0f;
    RunFor(2.0);
    EXPECT_EQ(enemy.fallvelocity, 0.0f);
    EXPECT_NEAR(enemy.node().Position().y, 50.0f, 1e-3f);
}

TEST_F(EnemyTest, ARunningEnemyHeadsForItsTargetAndKeepsItsFallSpeedOnLanding) {
    Enemy& enemy = Walker({0, 3, 0});
    enemy.timethink = 1000.0f;
    enemy.state = 0;
    enemy.targetPosition = {0, 0, -100};
    RunFor(1.0);
    EXPECT_TRUE(enemy.isGrounded);
    EXPECT_NEAR(enemy.node().Position().y, 0.0f, 0.05f);
    const float landed = enemy.fallvelocity;
    EXPECT_LT(landed, 0.0f);
    RunFor(1.0);
    // Exact equality shows that ground contact neither clears the fall speed nor lets it keep
    // growing.
    EXPECT_EQ(enemy.fallvelocity, landed);
    EXPECT_LT(enemy.node().Position().z, -4.0f);  // about Speed 3 units a second
    EXPECT_GT(enemy.node().Position().z, -6.5f);
}

class EnemyShootTest : public testing_support::EngineFixture {
  protected:
    engine::Slider& PoliceBar(float value) {
        auto& bar = MakeNode("PoliceHealth").AddComponent<engine::Slider>();
        bar.SetMinValue(0.0f);
        bar.SetMaxValue(1.0f);
        bar.SetValue(value);
        return bar;
    }
    EnemyShoot& Gunman(engine::Slider& bar, bool withFlash = true) {
        // The node starts inactive so that role, slider and flash are all in place before
        // activation starts the firing timer.
        engine::Node& node = MakeNode("Gunman", false);
        auto& shoot = node.AddComponent<EnemyShoot>();
        shoot.isPolice = true;
        shoot.opponent = engine::Ref<engine::Slider>(bar);
        if (withFlash) {
            shoot.ShootFX = engine::Template{"Flash", [](engine::Node&) {}};
        }
        node.SetActive(true);
        return shoot;
    }
};

TEST_F(EnemyShootTest, APoliceBarAtPointTwoDropsToItsMinimumInOneShot) {
    engine::Slider& bar = PoliceBar(0.2f);
    Gunman(bar);
    // The first shot is due at 1.5 s: 1.4 s is just before it and 1.6 s just after.
    RunFor(1.4);
    EXPECT_EQ(bar.value(), 0.2f);
    RunFor(0.2);
    EXPECT_EQ(bar.value(), 0.0f);
    engine::Ref<engine::Node> flash(scene().Find("Flash"));
    ASSERT_TRUE(flash);
    RunFor(2.1);
    EXPECT_FALSE(flash);  // each flash lasts 2 s
}

TEST_F(EnemyShootTest, FiresOnARepeatingScheduleUntilHidden) {
    engine::Slider& bar = PoliceBar(1.0f);
    EnemyShoot& gunman = Gunman(bar);
    gunman.damageToPolice = 0.1f;
    RunFor(5.6);  // 1.5 s, then every 1 to 2 s: two to four shots
    const float after = bar.value();
    // At 0.1 a shot the bar counts shots: 0.8 left is two, 0.6 is four. The small margin absorbs
    // float rounding.
    EXPECT_LE(after, 0.8f + 1e-4f);
    EXPECT_GE(after, 0.6f - 1e-4f);
    gunman.node().SetActive(false);  // dead: hidden until removed
    // Five seconds is longer than the longest gap between shots, so a schedule still running would
    // show.
    RunFor(5.0);
    EXPECT_EQ(bar.value(), after);
}

TEST_F(EnemyShootTest, WithoutAFlashTheShotsDoNoDamage) {
    engine::Slider& bar = PoliceBar(0.5f);
    Gunman(bar, false);
    RunFor(4.0);
    EXPECT_EQ(bar.value(), 0.5f);
}

}  // namespace
