/*
 * Builds characters through CharacterFactory in a small physics scene and checks them both alive
 * and as the separate DeadBody node found in the scene a frame after a fatal hit. The fixture
 * supplies ground, a preference store and a Mission node to build under. Tests that kill a
 * character apply the damage, run a frame, and only then look the body up and compare its parts,
 * by name or path, with what the living one had. The last test needs no scene: it walks the
 * shipped mission catalog and compares the targets' looks.
 */
#include <map>
#include <set>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "combat/DamageManager.h"
#include "combat/RandomClothes.h"
#include "content/characters/CharacterFactory.h"
#include "content/characters/LookWorn.h"
#include "missions/MissionCatalog.h"
#include "missions/TargetLookCheck.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/weaponkit/HitZone.h"
#include "profile/GameData.h"
#include "profile/PlayerPrefsManager.h"
#include "support/EngineFixture.h"

using content::CharacterRole;
using content::CharacterSpec;
using content::Humanoid;

namespace {

// Sets only the name, role and outfit flag. Everything else in the sheet keeps its default, so a
// test that needs more, such as attire, sets it on the returned copy.
CharacterSpec Sheet(const std::string& name, CharacterRole role, bool randomOutfit = false) {
    CharacterSpec sheet;
    sheet.name = name;
    sheet.role = role;
    sheet.randomOutfit = randomOutfit;
    return sheet;
}

class CharacterTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Each test gets a new store, so a preference written in one cannot reach the next.
        engine::PreferenceStore::Install(std::make_shared<engine::MemoryPreferenceStore>());
        engine::Node& ground = MakeNode("Ground");
        // Taking the box's 1 as its full height, a centre at -0.5 puts its top face at y = 0, the
        // level the fallen hips are measured against.
        ground.SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider>(glm::vec3(100, 1, 100));
        mission = &MakeNode("Mission");
    }
    // Not owned here, and null until SetUp has run. Characters are built under it, and its scene
    // is where the corpse is looked up.
    engine::Node* mission = nullptr;
};

TEST_F(CharacterTest, EveryPartIsABodyZoneAndOnlyTheHeadHasSuffixZero) {
    for (CharacterRole role : {CharacterRole::Target, CharacterRole::Hostage, CharacterRole::Civilian,
                               CharacterRole::Police, CharacterRole::Gunman}) {
        engine::Node& c = content::CharacterFactory::Make(*mission, Sheet("C", role));
        std::set<int> suffixes;
        for (const char* name : Humanoid::kParts) {
            engine::Node* part = nullptr;
            // Searching the hit zones rather than the node tree means a part that exists but has
            // no zone is reported as missing too.
            for (auto* zone : c.GetComponentsInChildren<engine::HitZone>()) {
                if (zone->node().name() == name) {
                    part = &zone->node();
                }
            }
            ASSERT_NE(part, nullptr) << name;
            auto* zone = part->GetComponent<engine::HitZone>();
            EXPECT_EQ(zone->kind, engine::HitZone::Kind::Body);
            // Every part must report to the one DamageManager on the character's root, so hits on
            // different parts count against the same character.
            EXPECT_EQ(zone->damageManager.get(), c.GetComponent<DamageManager>());
            EXPECT_NE(part->GetComponent<engine::Collider>(), nullptr);
            // Comparing two booleans checks both directions: the head must have suffix 0, and no
            // other part may.
            EXPECT_EQ(zone->suffix == 0, std::string(name) == "Head") << name;
            suffixes.insert(zone->suffix);
        }
        // A set drops duplicates, so two parts sharing a suffix would leave it smaller than the
        // list of parts.
        EXPECT_EQ(suffixes.size(), Humanoid::kParts.size());
        engine::Destroy(c);
        RunFrames(1);
    }
}

TEST_F(CharacterTest, AShotAtTheHeadHitsTheHeadNotTheCapsuleAndKillsIntoAFallingBody) {
    engine::Node& target = content::CharacterFactory::Make(*mission, Sheet("Target", CharacterRole::Target));
    RunFrames(2);
    engine::RaycastHit hit;
    // The ray starts 30 units in front at head height and runs along +z, so it would report the
    // capsule if that stood in the way of the head.
    ASSERT_TRUE(engine::PhysicsWorld::Get().Raycast({0, 1.65f, -30}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.node().name(), "Head");

    // The bullet repeats the ray's origin and direction and takes the point and normal it
    // returned. Its +z direction is why the head is later expected beyond z = 0.2.
    engine::BulletHit bullet{{0, 1.65f, -30}, hit.point, hit.normal, {0, 0, 1}, 100, 60};
    hit.node().GetComponent<engine::HitZone>()->OnHit(bullet);
    // Checked before any frame runs, so OnHit itself must have set the flag.
    EXPECT_TRUE(target.GetComponent<DamageManager>()->isHeadShot);
    RunFrames(1);
    engine::Node* body = mission->scene()->Find("DeadBody");
    ASSERT_NE(body, nullptr);
    for (const char* name : Humanoid::kParts) {
        bool found = false;
        for (auto* rb : body->GetComponentsInChildren<engine::RigidBody>()) {
            // The part must be Dynamic as well as present, because only then does the simulation
            // make it fall.
            found |= rb->node().name() == name && rb->type() == engine::RigidBody::Type::Dynamic;
        }
        EXPECT_TRUE(found) << name;
    }
    engine::Node* hips = body->Find("Hips");
    // Height one frame after death, before the fall. Hips starting at 0.95, for example, must end
    // between 0 and 0.55.
    const float standing = hips->Position().y;
    RunFor(3.0);
    EXPECT_LT(hips->Position().y, standing - 0.4f);                // fallen over
    EXPECT_GT(hips->Position().y, 0.0f);                           // onto the ground, not through it
    EXPECT_GT(body->Find("Hips/Spine/Head")->Position().z, 0.2f);  // knocked back by the shot
    // The joints hold it together: every limb still hangs off the body it belongs to.
    const struct {
        const char* part;
        const char* parent;
    } links[] = {{"Hips/Spine/Head", "Hips/Spine"},
                 {"Hips/Spine/ArmL", "Hips/Spine"},
                 {"Hips/LegR", "Hips"},
                 {"Hips/Spine", "Hips"}};
    for (const auto& link : links) {
        EXPECT_LT(glm::distance(body->Find(link.part)->Position(), body->Find(link.parent)->Position()), 0.8f)
            << link.part;
    }
}

TEST_F(CharacterTest, RandomOutfitsComeInMatchedPairsAndTheCorpseWearsThem) {
    engine::Node& c =
        content::CharacterFactory::Make(*mission, Sheet("Walker", CharacterRole::Civilian, true));
    auto& clothes = *c.GetComponent<RandomClothes>();
    EXPECT_EQ(clothes.tops.size(), clothes.bottoms.size());
    EXPECT_EQ(static_cast<int>(clothes.tops.size()), Humanoid::ClothesCount(CharacterRole::Civilian));
    // Built before the kill, so the later check needs nothing from the living character. An index
    // of 2 gives "Top2".
    const std::string top = "Top" + std::to_string(clothes.randCounterClothes);
    c.GetComponent<DamageManager>()->ApplyDamage(1000, {}, nullptr, 1.0f, 1);
    RunFrames(1);
    engine::Node* body = mission->scene()->Find("DeadBody");
    ASSERT_NE(body, nullptr);
    // The top must be switched on, not merely present on the corpse.
    EXPECT_TRUE(body->Find("Hips/Spine/" + top)->activeSelf());
}

// A look's coat dyes the shown top and its sleeves; the hat and bag go on; the corpse wears it all.
TEST_F(CharacterTest, ALookOfItsOwnIsWornAliveAndDead) {
    CharacterSpec sheet = Sheet("Courier", CharacterRole::Target);
    sheet.attire = Attire{"camel", "", "fedora", "", "briefcase"};
    engine::Node& c = content::CharacterFactory::Make(*mission, sheet);
    // ColourNamed's result is dereferenced unchecked, so the name has to be a known colour. The
    // added alpha of 1 makes it comparable with a material's four-part colour.
    const glm::vec4 camel(*Attire::ColourNamed("camel"), 1.0f);
    const auto colourOf = [](engine::Node* node) {
        return node->GetComponent<engine::MeshRenderer>()->material()->color;
    };
    EXPECT_EQ(colourOf(c.Find("Hips/Spine/Top0")), camel);
    EXPECT_EQ(colourOf(c.Find("Hips/Spine/ArmL")), camel) << "the sleeves match the coat";
    EXPECT_NE(c.Find("Hips/Spine/Head/Hat"), nullptr);
    EXPECT_NE(c.Find("Hips/Spine/ArmR/HandR/Bag"), nullptr);
    EXPECT_EQ(c.Find("Hips/Spine/Head/Hat")->GetComponent<engine::Collider>(), nullptr)
        << "a shot at the hat goes on to the head";
    c.GetComponent<DamageManager>()->ApplyDamage(1000, {}, nullptr, 1.0f, 1);
    RunFrames(1);
    engine::Node* body = mission->scene()->Find("DeadBody");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(colourOf(body->Find("Hips/Spine/Top0")), camel);
    EXPECT_NE(body->Find("Hips/Spine/Head/Hat"), nullptr);
    EXPECT_NE(body->Find("Hips/Spine/ArmR/HandR/Bag"), nullptr);
}

// The campaign as shipped, against the game's own clothes: no mission's targets are dressed like
// another's, and none can be mistaken in his own.
TEST(ShippedTargetLooks, EachMissionsTargetsLookTheirOwn) {
    const auto catalog = MissionCatalog::Shipped();
    EXPECT_NO_THROW(TargetLookCheck::Check(*catalog, *GameData::Shipped(), content::LookWorn::Wardrobe(),
                                           "missions.json"));
    std::map<std::tuple<std::string, std::string, std::string>, int> worn;
    for (const MissionEntry& entry : catalog->missions) {
        // Collected per mission first, so two targets of one mission who share a look count once
        // and only a repeat across missions fails below.
        std::set<std::tuple<std::string, std::string, std::string>> looks;
        for (const CharacterEntry& character : entry.characters) {
            if (character.role == MissionRole::Target) {
                looks.insert({character.look.coat, character.look.hat, character.look.bag});
            }
        }
        for (const auto& look : looks) {
            // emplace leaves an existing entry alone, so the map keeps the first mission to use a
            // look. If missions 3 and 7 shared one, fresh would be false at 7 and first->second
            // would still be 3, which lets the message name both.
            const auto [first, fresh] = worn.emplace(look, entry.number);
            EXPECT_TRUE(fresh) << "missions " << first->second << " and " << entry.number
                               << " dress a target in " << std::get<0>(look) << " " << std::get<1>(look)
                               << " " << std::get<2>(look);
        }
    }
}

}  // namespace
