/*
 * Feeds hit zones a hand-made bullet hit and checks what reaches the damage receiver on an
 * ancestor node. A recording receiver keeps the arguments and the order of its calls, and a table
 * holds the expected damage and shot flag for the zone kinds. A second test leaves the receiver
 * out and checks that the hit effect still appears at the hit point and later goes away.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/weaponkit/DamageReceiver.h"
#include "platform/weaponkit/HitZone.h"
#include "support/EngineFixture.h"

using engine::HitZone;

namespace {

// Records what the zones pass, in order.
class RecordingReceiver : public engine::DamageReceiver {
  public:
    struct Call {
        int damage;
        glm::vec3 velosity;
        engine::Node* hit;
        float distance;
        int suffix;
    };
    bool ApplyDamage(int damage, glm::vec3 velosity, engine::Node* hit, float distance, int suffix) override {
        calls.push_back(Call{damage, velosity, hit, distance, suffix});
        journal.push_back("ApplyDamage");
        return dead;
    }
    void ShotDetector(bool value) override {
        shots.push_back(value);
        journal.push_back("ShotDetector");
    }
    std::vector<Call> calls;
    std::vector<bool> shots;
    // Shared by both overrides, because calls and shots on their own could not show which of the
    // two came first.
    std::vector<std::string> journal;
    bool dead = false;
};

class HitZoneTest : public testing_support::EngineFixture {
  protected:
    // Origin and point span a 3-4-5 triangle, so the distance comes out as exactly 5. The
    // direction has length 1, and times the force of 50 it gives the (30, 40, 0) expected as
    // velosity.
    engine::BulletHit Bullet(int damage) const {
        engine::BulletHit hit;
        hit.origin = {0, 0, 0};
        hit.point = {3, 4, 0};
        hit.direction = {0.6f, 0.8f, 0};
        hit.damage = damage;
        hit.hitForce = 50;
        return hit;
    }
};

TEST_F(HitZoneTest, ZonesPassTheContractOfTheirKind) {
    // Negative damage is a real result in this table (-10), so the marker lies well away from the
    // expected values.
    constexpr int kNoCall = -1000;
    struct Case {
        HitZone::Kind kind;
        float multiplier;
        int suffix;
        int damage;
        int expectedDamage;  // kNoCall: not damaged
        int shotDetector;    // -1: not called, else the value
    };
    // In the Body rows suffix 0 expects a true flag, suffixes 2 and 3 a false one. -7 * 1.5 is
    // -10.5 and must become -10; rounding down would give -11.
    const Case cases[] = {
        {HitZone::Kind::Body, 1.5f, 0, 35, 52, 1},  // 52.5 truncated
        {HitZone::Kind::Body, 0.5f, 3, 7, 3, 0},
        {HitZone::Kind::Body, 1.5f, 2, -7, -10, 0},  // toward zero
        {HitZone::Kind::Head, 2.0f, 0, 40, 80, -1},
        {HitZone::Kind::Box, 1.0f, 0, 40, 40, -1},
        {HitZone::Kind::Plain, 1.0f, 0, 40, kNoCall, -1},
    };
    for (const Case& k : cases) {
        engine::Node& root = MakeNode("Character");
        auto& receiver = root.AddComponent<RecordingReceiver>();
        receiver.dead = true;  // body zones report the head shot whatever ApplyDamage said
        // Two levels below the receiver, so the search has to climb past a node that has none.
        engine::Node& part = root.CreateChild("Spine").CreateChild("Part");
        auto& zone = part.AddComponent<HitZone>(k.kind, k.multiplier, k.suffix);
        EXPECT_EQ(zone.damageManager.get(), &receiver);  // found on a parent

        zone.OnHit(Bullet(k.damage));
        if (k.expectedDamage == kNoCall) {
            EXPECT_TRUE(receiver.calls.empty());
        } else {
            ASSERT_EQ(receiver.calls.size(), 1u);
            EXPECT_EQ(receiver.calls[0].damage, k.expectedDamage);
            EXPECT_NEAR(glm::distance(receiver.calls[0].velosity, glm::vec3(30, 40, 0)), 0.0f, 1e-4f);
            EXPECT_EQ(receiver.calls[0].hit, &part);
            EXPECT_FLOAT_EQ(receiver.calls[0].distance, 5.0f);
            EXPECT_EQ(receiver.calls[0].suffix, k.suffix);
        }
        if (k.shotDetector < 0) {
            EXPECT_TRUE(receiver.shots.empty());
        } else {
            EXPECT_EQ(receiver.shots, std::vector<bool>{k.shotDetector == 1});
            EXPECT_EQ(receiver.journal, (std::vector<std::string>{"ApplyDamage", "ShotDetector"}));
        }
        engine::Destroy(root);
        RunFrames(1);
    }
}

TEST_F(HitZoneTest, AZoneWithoutAReceiverStillPlaysItsEffect) {
    engine::Node& crate = MakeNode("Crate");
    auto& zone = crate.AddComponent<HitZone>(HitZone::Kind::Body);
    zone.hitEffect = engine::Template{"Sparks", [](engine::Node&) {}};
    zone.OnHit(Bullet(10));
    // The Ref tests false once its node is destroyed, so the last check needs no second lookup.
    engine::Ref<engine::Node> sparks(scene().Find("Sparks"));
    ASSERT_TRUE(sparks);
    EXPECT_EQ(sparks->Position(), glm::vec3(3, 4, 0));
    RunFor(2.1);
    EXPECT_FALSE(sparks);
}

}  // namespace
