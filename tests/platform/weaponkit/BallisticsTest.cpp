/*
 * Fires simulated bullets down -Z at box colliders and compares the results with plain projectile
 * arithmetic. A shot is launched through the shared ballistics service, which returns an id; the
 * tests run game time, then look the flight up by that id to read its end point. Character targets
 * carry a receiver that records damage and distance, while walls have none and simply stop the
 * bullet. The last test uses prediction, which answers the same questions without launching
 * anything.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameClock.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/weaponkit/Ballistics.h"
#include "platform/weaponkit/DamageReceiver.h"
#include "platform/weaponkit/HitZone.h"
#include "platform/weaponkit/WindHolder.h"
#include "support/EngineFixture.h"

using engine::Ballistics;
using engine::BulletShot;

namespace {

class CountingReceiver : public engine::DamageReceiver {
  public:
    bool ApplyDamage(int damage, glm::vec3, engine::Node*, float distance, int) override {
        damages.push_back(damage);
        distances.push_back(distance);
        return false;
    }
    void ShotDetector(bool) override {}
    std::vector<int> damages;
    std::vector<float> distances;
};

class BallisticsTest : public testing_support::EngineFixture {
  protected:
    // A wide wall across the line of fire, `range` metres down -Z.
    engine::Node& Wall(float range) {
        // The collider is centred on the node and 0.5 thick, so the face that is hit lies 0.25
        // nearer than the range: 299.75 for a range of 300. It reaches 20 above and below y = 0.
        engine::Node& wall = MakeNode("Wall");
        wall.SetPosition({0, 0, -range});
        wall.AddComponent<engine::BoxCollider>(glm::vec3(40, 40, 0.5f));
        return wall;
    }
    // A character standing across the line of fire: a body-zone box on its receiver.
    CountingReceiver& Character(const std::string& name, float range) {
        engine::Node& root = MakeNode(name);
        root.SetPosition({0, 0, -range});
        auto& receiver = root.AddComponent<CountingReceiver>();
        engine::Node& chest = root.CreateChild("Chest");
        chest.SetLocalPosition({0, 1.5f, 0});
        chest.AddComponent<engine::BoxCollider>(glm::vec3(0.5f, 0.6f, 0.3f));
        chest.AddComponent<engine::HitZone>(engine::HitZone::Kind::Body, 1.0f, 1);
        return receiver;
    }
    // Runs long enough for the shots used here: 300 at a speed of 600 takes about 0.5 seconds. An
    // ended flight can still be found by its id, which is how the end point is read. If it is not
    // found, the zero vector lets the caller's checks fail without a null access.
    glm::vec3 Fly(const BulletShot& shot) {
        const uint32_t id = Ballistics::Get().Launch(shot);
        RunFor(1.5);
        const auto* flight = Ballistics::Get().Find(id);
        EXPECT_NE(flight, nullptr);
        EXPECT_FALSE(flight && flight->alive);
        return flight ? flight->endPoint : glm::vec3(0.0f);
    }
    static BulletShot Level(float speed) {
        BulletShot shot;
        shot.origin = {0, 1.5f, 0};
        shot.velocity = {0, 0, -speed};
        return shot;
    }
};

TEST_F(BallisticsTest, ALevelShotDropsByWhatMuzzleVelocityAndGravityGive) {
    Wall(300.0f);
    const float g = 9.81f;
    // The expected drop is computed from g, so a different world gravity is reported here and not
    // as a ballistics error.
    ASSERT_NEAR(engine::PhysicsWorld::Get().gravity().y, -g, 1e-4f);
    for (float speed : {600.0f, 800.0f, 950.0f}) {
        SCOPED_TRACE(speed);
        const float face = 300.0f - 0.25f;  // the wall's near face
        const float t = face / speed;
        const glm::vec3 hit = Fly(Level(speed));
        EXPECT_NEAR(hit.z, -face, 0.01f);
        // Free fall during the flight time, with no drag. At 800 the flight lasts 299.75 / 800 =
        // 0.375 seconds and the drop is about 0.69.
        EXPECT_NEAR(1.5f - hit.y, 0.5f * g * t * t, 0.005f);
        EXPECT_NEAR(hit.x, 0.0f, 1e-4f);
    }
}

TEST_F(BallisticsTest, ASideWindMovesTheHitPointTheWayItBlows) {
    Wall(300.0f);
    engine::Node& air = MakeNode("Environment");
    auto& wind = air.AddComponent<engine::WindHolder>(glm::vec3(6, 0, 0));
    const glm::vec3 east = Fly(Level(800.0f));
    wind.wind = {-6, 0, 0};
    const glm::vec3 west = Fly(Level(800.0f));
    wind.wind = {0, 0, 6};  // straight down the line of fire: no sideways drift
    const glm::vec3 tail = Fly(Level(800.0f));
    EXPECT_GT(east.x, 0.1f);
    EXPECT_NEAR(west.x, -east.x, 1e-3f);
    EXPECT_NEAR(tail.x, 0.0f, 1e-4f);
    EXPECT_NEAR(east.y, tail.y, 1e-3f);  // wind across does not change the drop
}

TEST_F(BallisticsTest, PenetrationPassesThroughAsManyCharactersAsAllowed) {
    for (int penetration : {0, 1, 2}) {
        SCOPED_TRACE(penetration);
        // The round number is in the names to keep targets apart between rounds.
        CountingReceiver& first = Character("First" + std::to_string(penetration), 50.0f);
        CountingReceiver& second = Character("Second" + std::to_string(penetration), 60.0f);
        engine::Node& wall = Wall(100.0f);
        BulletShot shot = Level(900.0f);
        // 0.004 is a squared flight time, about 0.063 seconds or 57 metres at this speed, between
        // the two characters. It raises the muzzle by about 0.02 to cancel the drop there.
        shot.origin.y = 1.5f + 0.5f * 9.81f * 0.004f;  // hold over a little for the chest centres
        shot.damage = 70;
        shot.penetration = penetration;
        const glm::vec3 end = Fly(shot);
        EXPECT_EQ(first.damages, std::vector<int>{70});
        EXPECT_EQ(second.damages.size(), penetration >= 1 ? 1u : 0u);
        // The end point tells what stopped the bullet. Chest boxes are 0.3 deep, so the near faces
        // are at 49.85 and 59.85, and the wall's is at 99.75. With penetration 2 the bullet passes
        // both characters and ends on the wall.
        EXPECT_NEAR(end.z, penetration >= 2 ? -99.75f : (penetration == 1 ? -59.85f : -49.85f), 0.05f);
        ASSERT_FALSE(first.distances.empty());
        EXPECT_NEAR(first.distances[0], 49.85f, 0.05f);  // from the muzzle to the hit point
        // Targets are removed and a frame is run so that the next round's bullet does not meet
        // this round's colliders.
        engine::Destroy(first.node());
        engine::Destroy(second.node());
        engine::Destroy(wall);
        RunFrames(1);
    }
}

TEST_F(BallisticsTest, ABulletLeavesAfterItsRange) {
    BulletShot shot = Level(800.0f);
    shot.range = 100.0f;
    const uint32_t id = Ballistics::Get().Launch(shot);
    // Nothing stands in the way, so range alone can end the flight. Without that limit the bullet
    // would cover 400 in this time.
    RunFor(0.5);
    const auto* flight = Ballistics::Get().Find(id);
    ASSERT_NE(flight, nullptr);
    EXPECT_FALSE(flight->alive);
    EXPECT_NEAR(glm::distance(flight->endPoint, shot.origin), 100.0f, 0.5f);
    EXPECT_EQ(Ballistics::Get().inFlight(), 0);
}

TEST_F(BallisticsTest, APredictionTellsACharacterFromScenery) {
    Character("Target", 80.0f);
    Wall(200.0f);
    BulletShot atChest = Level(900.0f);
    atChest.origin.y = 1.5f;
    const auto impact = Ballistics::Get().Predict(atChest);
    EXPECT_TRUE(impact.character);
    EXPECT_NEAR(impact.time, 79.85f / 900.0f, 0.002f);
    BulletShot high = atChest;
    // The chest box tops out at 1.8, and the bullet falls only about 0.24 on its way to the wall,
    // so this path clears the character and still meets the wall.
    high.origin.y = 5.0f;
    const auto wall = Ballistics::Get().Predict(high);
    EXPECT_FALSE(wall.character);
    EXPECT_NEAR(wall.point.z, -199.75f, 0.05f);
    EXPECT_EQ(Ballistics::Get().inFlight(), 0);
}

}  // namespace
