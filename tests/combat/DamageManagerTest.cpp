/*
 * Checks how a character takes damage, dies and leaves a body behind, and how head shots are
 * counted. Tests either call ApplyDamage directly or use Shoot, which sends a hit through a part's
 * HitZone and so covers the zone's own rules as well. Death takes two stages: the fatal call
 * brings hp to zero or below, and the next frame hides the character and places the dead body, so
 * tests run a frame before looking for either. Head shot totals live in the preference store,
 * which SetUp replaces for each test.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/DamageManager.h"
#include "platform/gameservices/FakeGameServices.h"
#include "platform/gameservices/GameServicesPlatform.h"
#include "platform/gameservices/LocalGameServices.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/weaponkit/BulletCameraBase.h"
#include "platform/weaponkit/HitListener.h"
#include "platform/weaponkit/HitZone.h"
#include "profile/PlayerPrefsManager.h"
#include "services/PlayServices.h"
#include "support/EngineFixture.h"

using engine::HitZone;
using engine::Node;

namespace {

// Hears "OnHit" and notes what the damage component held at that moment.
class HitRecorder : public engine::Component, public engine::HitListener {
  public:
    void OnHit() override { distancesSeen.push_back(GetComponent<DamageManager>()->distancedamage); }
    std::vector<float> distancesSeen;
};

// Stands in for the bullet camera and keeps the name of the node it was told to look at, so a test
// can compare it without holding on to the node.
class RecordingBulletCamera : public engine::BulletCameraBase {
  public:
    void SetLookTarget(Node& target) override { lookTarget = target.name(); }
    std::string lookTarget;
};

class DamageManagerTest : public testing_support::EngineFixture {
  protected:
    // The base fixture is set up first. The new in-memory store then makes the head shot total
    // start from zero, which the exact counts below rely on.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::PreferenceStore::Install(std::make_shared<engine::MemoryPreferenceStore>());
    }
    // A character with a head and a torso, each a collider with a body-kind zone.
    DamageManager& Character(const std::string& name = "Target") {
        Node& root = MakeNode(name);
        auto& damage = root.AddComponent<DamageManager>();
        root.AddComponent<HitRecorder>();
        Part(root, "Head", {0, 1.7f, 0}, 0);
        Part(root, "Spine", {0, 1.2f, 0}, 1);
        return damage;
    }
    // The suffix tells the zones apart: Character gives 0 to the head and 1 to the torso. Kind
    // defaults to Body, the only kind through which a hit can count as a head shot.
    Node& Part(Node& parent, const std::string& name, glm::vec3 at, int suffix,
               HitZone::Kind kind = HitZone::Kind::Body) {
        Node& part = parent.CreateChild(name);
        part.SetLocalPosition(at);
        part.AddComponent<engine::BoxCollider>(glm::vec3(0.3f));
        part.AddComponent<HitZone>(kind, 1.0f, suffix);
        return part;
    }
    // Hands the hit straight to the zone with no ray cast, so colliders in between make no
    // difference. The part must carry a HitZone, as the result of the lookup is used unchecked.
    // The shot travels along -z from 30 units away, with a force of 400 that the dead body test
    // turns into a speed.
    static void Shoot(Node& part, int damage = 50) {
        engine::BulletHit hit;
        hit.origin = part.Position() + glm::vec3(0, 0, 30);
        hit.point = part.Position();
        hit.direction = {0, 0, -1};
        hit.damage = damage;
        hit.hitForce = 400;
        part.GetComponent<HitZone>()->OnHit(hit);
    }
};

TEST_F(DamageManagerTest, DamageToExactlyZeroKillsOnTheNextFrame) {
    DamageManager& target = Character();
    // The reference does not keep the node alive; it turns false once the node is destroyed, which
    // is how the removal is seen at the end.
    engine::Ref<Node> living(target.node());
    // A character starts with 100 hp, so this hit leaves exactly 0. The call already returns true
    // for a kill while isDead is still false, because the death itself is handled on the next
    // frame.
    EXPECT_TRUE(target.ApplyDamage(100, {0, 0, -1}, target.node().Child("Spine"), 12.0f, 1));
    EXPECT_EQ(target.hp, 0);
    EXPECT_FALSE(target.isDead);
    EXPECT_TRUE(living->activeSelf());

    RunFrames(1);
    EXPECT_TRUE(target.isDead);
    EXPECT_FALSE(living->activeSelf());
    RunFor(1.1);
    EXPECT_FALSE(living);
}

TEST_F(DamageManagerTest, HitsOnTheLivingRecordTheHitAndASecondHitOnTheDeadChangesNothing) {
    DamageManager& target = Character();
    Node& spine = *target.node().Child("Spine");
    Node& head = *target.node().Child("Head");
    auto& recorder = *target.node().GetComponent<HitRecorder>();

    // Hp over the whole test: 100 - 30 = 70, 70 - 30 = 40, 40 + 20 = 60, 60 - 75 = -15. Only the
    // last of these calls returns true. No frame runs in between, so the death is never processed
    // here.
    EXPECT_FALSE(target.ApplyDamage(30, {1, 0, 0}, &spine, 10.0f, 1));
    // Receivers of "OnHit" see the previous shot's distance.
    EXPECT_FALSE(target.ApplyDamage(30, {2, 0, 0}, &head, 20.0f));
    EXPECT_EQ(recorder.distancesSeen, (std::vector<float>{0.0f, 10.0f}));
    EXPECT_EQ(target.deadsuffix, 1);  // the four-argument form leaves it alone
    EXPECT_FALSE(target.ApplyDamage(-20, {3, 0, 0}, &head, 5.0f, 0));  // negative damage heals
    EXPECT_EQ(target.hp, 60);
    EXPECT_TRUE(target.ApplyDamage(75, {4, 0, 0}, &spine, 7.0f, 1));
    EXPECT_EQ(target.hp, -15);  // never clamped

    // A hit on someone at or below zero hp still returns true but is otherwise ignored: hp,
    // velocity, hit object, suffix and distance all stay as the fatal shot left them. The recorder
    // heard four hits, the healing and the fatal one included, and not this fifth.
    EXPECT_TRUE(target.ApplyDamage(10, {9, 9, 9}, &head, 99.0f, 0));
    EXPECT_EQ(target.hp, -15);
    EXPECT_EQ(target.hitvelocity, glm::vec3(4, 0, 0));
    EXPECT_EQ(target.hitobject.get(), &spine);
    EXPECT_EQ(target.deadsuffix, 1);
    EXPECT_EQ(target.distancedamage, 7.0f);
    EXPECT_EQ(recorder.distancesSeen.size(), 4u);
}

TEST_F(DamageManagerTest, HeadShotsCountOnlyThroughBodyZonesOfSuffixZero) {
    DamageManager& target = Character();
    // The eight shots fired before hp is set to 0 take 50 each, 400 in all, which would kill a
    // character with the usual 100 hp partway through.
    target.hp = 100000;
    Node& root = target.node();
    Part(root, "HeadKind", {0, 2, 0}, 0, HitZone::Kind::Head);
    Part(root, "BoxKind", {1, 2, 0}, 0, HitZone::Kind::Box);
    Part(root, "PlainKind", {2, 2, 0}, 0, HitZone::Kind::Plain);

    Shoot(*root.Child("Head"));
    EXPECT_TRUE(target.isHeadShot);
    EXPECT_EQ(PlayerPrefsManager::GetHeadshot(), 1);

    // Other kinds with suffix 0 never touch the flag or the total, whichever way the flag stands.
    for (bool flag : {true, false}) {
        target.isHeadShot = flag;
        for (const char* part : {"HeadKind", "BoxKind", "PlainKind"}) {
            Shoot(*root.Child(part));
            EXPECT_EQ(target.isHeadShot, flag) << part;
        }
    }
    EXPECT_EQ(PlayerPrefsManager::GetHeadshot(), 1);

    // Raised by hand so that the false below can only come from the torso hit: a body zone with
    // another suffix clears the flag, while the other kinds leave it alone.
    target.isHeadShot = true;
    Shoot(*root.Child("Spine"));
    EXPECT_FALSE(target.isHeadShot);
    EXPECT_EQ(PlayerPrefsManager::GetHeadshot(), 1);

    // Counted per qualifying hit, on the dead too.
    target.hp = 0;
    // ApplyDamage ignores hits on the dead, so this count shows that the zone reports head shots
    // independently of whether the damage was taken.
    Shoot(*root.Child("Head"));
    EXPECT_EQ(PlayerPrefsManager::GetHeadshot(), 2);
}

TEST_F(DamageManagerTest, HeadShotsReportTheNewTotalWhenTheServicesFacadeExists) {
    DamageManager& target = Character();
    target.ShotDetector(true);  // no facade yet: counted in the profile only
    // The service takes ownership of the fake; the returned reference is kept to read the scores
    // it receives.
    auto& fake =
        engine::Service<engine::GameServices>().Install(std::make_unique<engine::FakeGameServices>());
    auto& services = MakeNode("PlayServices").AddComponent<PlayServices>();
    services.headShotsId = "board_headshots";
    ASSERT_TRUE(PlayServices::instance);
    // The earlier head shot is already in the profile, so this one makes 2. The board receives
    // that running total, not an increment of 1, and the call with false after it sends nothing.
    target.ShotDetector(true);
    target.ShotDetector(false);
    EXPECT_EQ(PlayerPrefsManager::GetHeadshot(), 2);
    ASSERT_EQ(fake.scores.size(), 1u);
    EXPECT_EQ(fake.scores[0].id, "board_headshots");
    EXPECT_EQ(fake.scores[0].value, 2.0);
}

TEST_F(DamageManagerTest, KillingThePlayerHidesHimButNeverSetsIsDead) {
    DamageManager& player = Character("Player");
    player.IsPlayer = true;
    player.ApplyDamage(500, {}, nullptr, 1.0f, 0);
    // Others are marked dead after one frame; the second one shows that the player's flag is not
    // merely late. The null hit object and zero velocity are accepted as well.
    RunFrames(2);
    EXPECT_FALSE(player.isDead);
    EXPECT_FALSE(player.node().activeSelf());
}

// The dead body matches parts by name: placed like the living ones, and the impulse only on the
// part named like the zone that was hit.
TEST_F(DamageManagerTest, DeadBodyTakesThePoseAndTheImpulseByName) {
    MakeNode("Ground").AddComponent<engine::BoxCollider>(glm::vec3(50, 0.1f, 50));
    auto& camera = MakeNode("BulletCamera").AddComponent<RecordingBulletCamera>();
    DamageManager& target = Character();
    Node& root = target.node();
    root.SetPosition({5, 0, 3});
    // The head sits on the axis of this turn, so its world position stays (5, 1.7, 3).
    root.SetEulerAngles({0, 90, 0});
    Node& head = *root.Child("Head");
    head.SetLocalEulerAngles({20, 0, 0});

    // The builder runs when the body is spawned and leaves its parts at the body's origin, so a
    // head found at the living head's height was moved there by the name match. Arm has no living
    // counterpart and must neither break the match nor receive the impulse.
    target.deadbody.push_back(
        engine::Template{"Body", [](Node& body) {
                             for (const char* name : {"Head", "Spine", "Arm"}) {
                                 Node& part = body.CreateChild(name);
                                 part.AddComponent<engine::BoxCollider>(glm::vec3(0.3f)).SetIgnoreGroup(7);
                                 part.AddComponent<engine::RigidBody>(engine::RigidBody::Type::Dynamic, 5.0f);
                             }
                         }});
    Shoot(head, 200);
    RunFrames(1);

    Node* body = scene().Find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(glm::distance(body->Position(), glm::vec3(5, 0, 3)), 0.0f, 1e-4f);
    Node& deadHead = *body->Child("Head");
    EXPECT_NEAR(glm::distance(deadHead.Position(), head.Position()), 0.0f, 0.05f);
    EXPECT_EQ(camera.lookTarget, "Head");
    // An impulse of 400 on a mass of 5 gives 80 units a second along -z, the direction Shoot uses.
    // At that speed a 1/60 s step would carry the head more than 1.3 units, so the position check
    // above also requires that the body has not travelled yet.
    EXPECT_NEAR(deadHead.GetComponent<engine::RigidBody>()->velocity().z, -400.0f / 5.0f, 1.0f);
    // The tolerance of 0.5 leaves room for a frame of gravity, yet is far below the 80 that a
    // misdirected impulse would give.
    EXPECT_NEAR(glm::length(body->Child("Spine")->GetComponent<engine::RigidBody>()->velocity()), 0.0f, 0.5f);
    EXPECT_NEAR(glm::length(body->Child("Arm")->GetComponent<engine::RigidBody>()->velocity()), 0.0f, 0.5f);

    // The body lives for its lifetime, then goes.
    engine::Ref<Node> kept(body);
    RunFor(61.0, 0.1);
    EXPECT_FALSE(kept);
}

// Skull matches no living part, so it keeps its own local position under the moved root. Its rigid
// body is kinematic, which keeps gravity from shifting it and allows the exact comparisons.
TEST_F(DamageManagerTest, DeadBodyWithOtherNamesGetsOnlyItsRootPlaced) {
    DamageManager& target = Character();
    target.node().SetPosition({2, 0, 0});
    target.deadbody.push_back(engine::Template{"Ragdoll", [](Node& body) {
                                                   Node& part = body.CreateChild("Skull");
                                                   part.SetLocalPosition({0, 9, 0});
                                                   part.AddComponent<engine::BoxCollider>(glm::vec3(0.3f));
                                                   part.AddComponent<engine::RigidBody>(
                                                       engine::RigidBody::Type::Kinematic);
                                               }});
    Shoot(*target.node().Child("Head"), 500);
    RunFrames(1);
    Node* body = scene().Find("Ragdoll");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Position(), glm::vec3(2, 0, 0));
    EXPECT_EQ(body->Child("Skull")->LocalPosition(), glm::vec3(0, 9, 0));
}

TEST_F(DamageManagerTest, WithoutADeadBodyTheCharacterIsStillHiddenAndRemoved) {
    DamageManager& target = Character();
    engine::Ref<Node> living(target.node());
    // Neither a dead body template nor a hit object is supplied, so hiding and removal must depend
    // on neither.
    target.ApplyDamage(100, {}, nullptr, 1.0f, 0);
    RunFrames(1);
    EXPECT_TRUE(target.isDead);
    RunFor(1.1);
    EXPECT_FALSE(living);
}

}  // namespace
