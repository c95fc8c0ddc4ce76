#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "AimingFixture.h"
#include "combat/DamageManager.h"
#include "combat/LungsSettings.h"
#include "content/characters/CharacterFactory.h"
#include "content/player/ScopeHud.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Slider.h"
#include "support/EngineFixture.h"

using aiming_test::AimingFixture;

using testing_support::FindPart;

namespace {

// A real character at long range and the real sniper: where the shot lands decides the head shot.
class HeadShotTest : public AimingFixture {
  protected:
    DamageManager& Target(float range) {
        content::CharacterSpec sheet;
        sheet.name = "Target";
        sheet.role = content::CharacterRole::Target;
        sheet.position = {0, 0, -range};
        engine::Node& level = MakeNode("Level");
        engine::Node& body = content::CharacterFactory::Make(level, sheet);
        return *body.GetComponent<DamageManager>();
    }
    // Turns the view onto a point, `holdOver` radians above it.
    void AimAt(glm::vec3 point, float holdOver) {
        const glm::vec3 d = point - eye().node().Position();
        const float flat = std::sqrt(d.x * d.x + d.z * d.z);
        controller().SetView(glm::degrees(std::atan2(d.x, -d.z)),
                             glm::degrees(std::atan2(d.y, flat) + holdOver));
    }
    // Holds breath until the sway has died down, then fires once.
    void SteadyShot() {
        Ui("Breath").GetComponent<LungsSettings>()->OffNoise();
        RunFor(2.5);
        touch().PressButton("Fire1");
        touch().ReleaseButton("Fire1");
        RunFor(4.0);
    }
    // How far the first rifle's bullet falls below the sight line at `range`, from its muzzle
    // velocity, its zero and gravity alone.
    float DropBelowSightLine(float range) {
        const engine::RifleSpec& sheet = rifle().sheet;
        const float g = std::abs(engine::PhysicsWorld::Get().gravity().y);
        const float zeroTilt = 0.5f * g * (sheet.zeroRange / sheet.muzzleVelocity) *
                               (sheet.zeroRange / sheet.muzzleVelocity) / sheet.zeroRange;
        const float t = range / sheet.muzzleVelocity;
        return 0.5f * g * t * t - range * zeroTilt;
    }
};

TEST_F(HeadShotTest, AShotHeldOverForTheDropHitsTheHeadAndCountsAHeadShot) {
    const float range = 250.0f;
    DamageManager& target = Target(range);
    Build(0);
    engine::Node* head = FindPart(target.node(), "Head");
    ASSERT_NE(head, nullptr);
    const glm::vec3 centre = head->GetComponent<engine::Collider>()->bounds().center;
    ASSERT_GT(DropBelowSightLine(range), 0.3f);  // a head is about 0.27 m: the drop matters here

    AimAt(centre, DropBelowSightLine(range) / range);
    SteadyShot();
    EXPECT_EQ(rifle().shotsFired(), 1);
    EXPECT_TRUE(target.isHeadShot);
    EXPECT_EQ(PlayerPrefsManager::GetHeadshot(), 1);
    EXPECT_TRUE(target.isDead);
}

TEST_F(HeadShotTest, TheSameShotWithoutHoldOverFallsShortOfTheHead) {
    const float range = 250.0f;
    DamageManager& target = Target(range);
    Build(0);
    const glm::vec3 centre =
        FindPart(target.node(), "Head")->GetComponent<engine::Collider>()->bounds().center;
    AimAt(centre, 0.0f);
    SteadyShot();
    EXPECT_EQ(rifle().shotsFired(), 1);
    EXPECT_FALSE(target.isHeadShot);
    EXPECT_EQ(PlayerPrefsManager::GetHeadshot(), 0);
}

// The scope's 200 m hold-over mark laid on the head, with the scope up at its narrowest.
TEST_F(HeadShotTest, TheScopesHoldOverMarkPutsTheShotOnTheHead) {
    const float range = 200.0f;
    DamageManager& target = Target(range);
    Build(1);
    engine::Slider& zoom = *PlayerUIManager::instance->slider;
    zoom.SetValue(zoom.minValue());
    RunFor(1.0);
    ASSERT_TRUE(rifle().scoped());
    const float below =
        content::ScopeHud::HoldOver(range, rifle().sheet.muzzleVelocity, rifle().sheet.zeroRange,
                                    engine::PhysicsWorld::Get().gravity().y, eye().fieldOfView, 360.0f);
    const float holdOver = std::atan(below / 360.0f * std::tan(glm::radians(eye().fieldOfView) * 0.5f));
    const glm::vec3 centre =
        FindPart(target.node(), "Head")->GetComponent<engine::Collider>()->bounds().center;
    AimAt(centre, holdOver);
    SteadyShot();
    EXPECT_TRUE(target.isHeadShot);
    EXPECT_EQ(PlayerPrefsManager::GetHeadshot(), 1);
}

}  // namespace
