#include "content/gameplay/MissionBuilder.h"

#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "combat/DamageManager.h"
#include "combat/EnemyShoot.h"
#include "content/places/PlaceDressing.h"
#include "mission/GameStateManager.h"
#include "missions/MissionCatalog.h"
#include "missions/MissionScript.h"
#include "missions/MissionScripts.h"
#include "missions/TyreRotation.h"
#include "platform/core/Node.h"
#include "platform/pathmover/PathMover.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Slider.h"
#include "support/EngineFixture.h"

namespace {

class MissionBuilderTest : public testing_support::EngineFixture {};

// Every shipped mission builds with every reference its rule script reads set.
TEST_F(MissionBuilderTest, EveryShippedMissionBindsEveryReferenceOfItsScript) {
    const auto catalog = MissionCatalog::Shipped();
    for (const MissionEntry& entry : catalog->missions) {
        SCOPED_TRACE("mission " + std::to_string(entry.number));
        engine::Node& mission = MakeNode("Mission" + std::to_string(entry.number), false);
        content::MissionBuilder::Build(mission, entry);
        auto* script = mission.GetComponent<MissionScript>();
        ASSERT_NE(script, nullptr);
        EXPECT_TRUE(script->MissingReferences().empty());
        EXPECT_NE(mission.Child("Place"), nullptr);
    }
}

// The gunmen hold their fire through the briefing, then drain their officer's bar once play begins.
TEST_F(MissionBuilderTest, GunmenDrainTheirOfficersBarOnlyOncePlayBegins) {
    const auto catalog = MissionCatalog::Shipped();
    const MissionEntry& bank = catalog->missions[5];
    ASSERT_EQ(bank.rules, "LevelTwoA");
    engine::Node& mission = MakeNode("Mission6");
    content::MissionBuilder::Build(mission, bank);
    auto* bar = engine::FindNode("PoliceBars/Panel/Bar1/Health")->GetComponent<engine::Slider>();
    ASSERT_NE(bar, nullptr);
    GameStateManager::isGameRunning = false;
    RunFor(5.0, 0.05);
    EXPECT_EQ(bar->value(), 1.0f);
    GameStateManager::isGameRunning = true;
    RunFor(5.0, 0.05);
    EXPECT_LT(bar->value(), 1.0f);
    EXPECT_GT(bar->value(), 0.0f);
    GameStateManager::isGameRunning = false;
}

// A walker whose route starts on the first shot stands until the fire button is held.
TEST_F(MissionBuilderTest, AStartledWalkerStandsUntilTheFirstShot) {
    const auto catalog = MissionCatalog::Shipped();
    engine::Node& mission = MakeNode("Mission1");
    content::MissionBuilder::Build(mission, catalog->missions[0]);
    engine::Node* target = mission.Find("Characters/Target");
    ASSERT_NE(target, nullptr);
    const glm::vec3 start = target->Position();
    RunFor(3.0, 0.05);
    EXPECT_EQ(target->Position(), start);
    auto* mover = target->GetComponent<engine::PathMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_FALSE(mover->isMoving());
}

}  // namespace

namespace {

// From every post, every character the rules watch can be seen: the line from the sniper's eye to
// the character's head meets that head first (no wall, parapet or car in the way).
TEST_F(MissionBuilderTest, EveryWatchedCharacterIsInSightOfThePost) {
    const auto catalog = MissionCatalog::Shipped();
    for (const MissionEntry& entry : catalog->missions) {
        engine::Node& mission = MakeNode("Mission" + std::to_string(entry.number));
        content::MissionBuilder::Build(mission, entry);
        RunFrames(2);
        const glm::vec3 eye = entry.player.position + glm::vec3(0, 1.62f, 0);
        for (auto* damage : mission.GetComponentsInChildren<DamageManager>()) {
            engine::Node* head = damage->node().Find("Hips/Spine/Head");
            if (!head || !damage->node().IsActiveInHierarchy()) {
                continue;
            }
            SCOPED_TRACE("mission " + std::to_string(entry.number) + " " + damage->node().name());
            const glm::vec3 at = head->GetComponent<engine::Collider>()->bounds().center;
            engine::RaycastHit hit;
            ASSERT_TRUE(engine::PhysicsWorld::Get().Linecast(eye, at + (at - eye) * 0.01f, hit));
            EXPECT_EQ(&hit.collider->node(), head) << "blocked by " << hit.collider->node().name() << " at "
                                                   << hit.point.x << "," << hit.point.y << "," << hit.point.z;
        }
        mission.SetActive(false);
    }
}

}  // namespace

namespace {

// The van on the bridge waits at the kerb with its wheels still, and turns them once it drives off.
TEST_F(MissionBuilderTest, AWaitingVehicleTurnsItsWheelsOnlyOnceItMoves) {
    const auto catalog = MissionCatalog::Shipped();
    engine::Node& mission = MakeNode("Mission14");
    content::MissionBuilder::Build(mission, catalog->missions[13]);
    engine::Node* van = mission.Find("Vehicles/Van");
    ASSERT_NE(van, nullptr);
    auto* wheel = van->GetComponentInChildren<TyreRotation>();
    ASSERT_NE(wheel, nullptr);
    GameStateManager::isGameRunning = true;  // routes set off with play
    RunFor(2.0, 0.05);
    EXPECT_EQ(wheel->speed, 0.0f);
    RunFor(32.0, 0.05);
    EXPECT_GT(wheel->speed, 0.0f);
    GameStateManager::isGameRunning = false;
}

}  // namespace

namespace {

// What a dressed place is made of: each piece's kind and how many corners it draws.
std::vector<std::pair<std::string, size_t>> Fingerprint(const engine::Node& node) {
    std::vector<std::pair<std::string, size_t>> pieces;
    for (const auto& child : node.children()) {
        size_t corners = 0;
        if (const auto* drawn = child->GetComponent<engine::MeshRenderer>(); drawn && drawn->mesh) {
            corners = drawn->mesh->positions.size();
        }
        pieces.emplace_back(child->name(), corners);
        for (const auto& part : Fingerprint(*child)) {
            pieces.push_back(part);
        }
    }
    return pieces;
}

// Every value the data may name builds something of its own: a kit, foreground or skyline that fell
// back to another's builder would dress the place exactly as that one does, and a rule-script name
// that made another's script would check and run the wrong rules.
TEST_F(MissionBuilderTest, EveryNameTheMissionDataMayUseHasItsOwnBuilder) {
    const MissionEntry base = MissionCatalog::Shipped()->missions.front();
    auto dress = [&](const SceneryEntry& scenery) {
        MissionEntry entry = base;
        entry.scenery = scenery;
        engine::Node& mission = MakeNode("Mission", false);
        content::PlaceDressing::Build(mission, entry);
        const engine::Node* dressed = mission.Find("Place/Scenery");
        auto fingerprint = dressed ? Fingerprint(*dressed) : decltype(Fingerprint(mission))();
        engine::Destroy(mission);
        RunFrames(1);
        return fingerprint;
    };
    auto eachDistinct = [&](const auto& names, auto set) {
        std::map<std::vector<std::pair<std::string, size_t>>, std::string_view> seen;
        for (const auto& [value, name] : names) {
            SceneryEntry scenery;
            set(scenery, value);
            const auto fingerprint = dress(scenery);
            EXPECT_FALSE(fingerprint.empty()) << name << " dresses nothing";
            const auto [same, added] = seen.emplace(fingerprint, name);
            EXPECT_TRUE(added) << name << " is dressed exactly as " << same->second;
        }
    };
    eachDistinct(kSceneryKitNames, [](SceneryEntry& s, SceneryKit v) { s.kit = v; });
    eachDistinct(kSceneryForegroundNames, [](SceneryEntry& s, SceneryForeground v) { s.foreground = v; });
    eachDistinct(kScenerySkylineNames, [](SceneryEntry& s, ScenerySkyline v) { s.skyline = v; });

    std::map<std::string, std::string> scripts;  // type to name
    for (const std::string& name : MissionCatalog::RuleScripts()) {
        engine::Node& node = MakeNode(name, false);
        MissionScript* script = MissionScripts::AddTo(node, name);
        ASSERT_NE(script, nullptr) << name << " has no script";
        EXPECT_EQ(script->ReferenceFields(), MissionScripts::ReferenceFieldsOf(name)) << name;
        const auto [same, added] = scripts.emplace(typeid(*script).name(), name);
        EXPECT_TRUE(added) << name << " makes the script of " << same->second;
    }
}

}  // namespace
