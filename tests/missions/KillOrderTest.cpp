/*
 * Plays missions whose targets die in an order other than the one they are listed in, removing
 * each body before the next kill. For every case it builds a mission node, binds a DamageManager
 * to each reference that is not a slider, activates it, and then marks, waits and destroys target
 * by target. The script must request "completed" exactly once.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/DamageManager.h"
#include "missions/MissionScript.h"
#include "missions/MissionScripts.h"
#include "platform/core/Node.h"
#include "support/EngineFixture.h"

namespace {

class KillOrder : public testing_support::EngineFixture {};

// A rule that tests its targets in turn must still see a later target that fell, and was removed
// with its body a second later, before an earlier one fell.
TEST_F(KillOrder, TargetsKilledInAnyOrderWinEvenAfterTheFirstIsRemoved) {
    struct Case {
        const char* script;
        std::vector<std::string> killOrder;
    };
    const Case cases[] = {
        {"LevelFifteen", {"enemy4", "enemy2", "enemy", "enemy3", "enemy1"}},
        {"LevelThree", {"enemyTwo", "enemyOne"}},
        {"LevelThirteen", {"enemy4", "enemy3", "enemy2", "enemy1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::vector<std::string> requests;
        MissionScript::WatchRequests([&](std::string_view kind, float) { requests.emplace_back(kind); });
        // Created inactive so that every reference is bound before the script starts running.
        engine::Node& mission = MakeNode(std::string("Mission") + c.script, false);
        MissionScript* script = MissionScripts::AddTo(mission, c.script);
        ASSERT_NE(script, nullptr);
        std::vector<engine::Node*> nodes;
        for (const std::string& field : script->ReferenceFields()) {
            engine::Node& node = mission.CreateChild(field);
            if (field.find("Slider") == std::string::npos) {
                script->Bind(field, engine::Ref<DamageManager>(node.AddComponent<DamageManager>()));
            }
        }
        mission.SetActive(true);
        RunFrames(2);
        for (const std::string& field : c.killOrder) {
            engine::Node* target = mission.Child(field);
            // The flag is set directly and two frames run before the node is destroyed, so the
            // script has a chance to see the death while the target still exists.
            target->GetComponent<DamageManager>()->isDead = true;
            RunFrames(2);
            engine::Destroy(*target);
            RunFrames(2);
        }
        EXPECT_EQ(requests, std::vector<std::string>{"completed"});
        // The watcher writes to this pass's local list, so it is removed before the list goes out
        // of scope.
        MissionScript::WatchRequests(nullptr);
        engine::Destroy(mission);
        RunFrames(1);
    }
}

}  // namespace
