#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/DamageManager.h"
#include "missions/LevelFifteen.h"
#include "missions/LevelFive.h"
#include "missions/LevelFourteen.h"
#include "missions/LevelNine.h"
#include "missions/LevelSeven.h"
#include "missions/LevelSix.h"
#include "missions/MissionScript.h"
#include "missions/MissionScripts.h"
#include "missions/ParkingZone.h"
#include "missions/TyreRotation.h"
#include "platform/input/TouchInput.h"
#include "platform/pathmover/PathMover.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Slider.h"
#include "platform/weaponkit/HitZone.h"
#include "support/EngineFixture.h"

namespace {

// A mission object with the named script, every reference field filled with a
// fresh character, police bar, path mover or wheel, and the requests it makes.
class MissionRules : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Kind and delay are joined into one string, so a comparison of the list checks outcome,
        // delay and order together.
        MissionScript::WatchRequests([this](std::string_view kind, float delay) {
            requests.push_back(std::string(kind) + " " + Format(delay));
        });
    }

    MissionScript& Make(const std::string& name) {
        // Inactive until all fields are bound, so the script never runs with a reference missing.
        engine::Node& mission = MakeNode("Mission", false);
        script = MissionScripts::AddTo(mission, name);
        EXPECT_NE(script, nullptr) << name;
        for (const std::string& field : script->ReferenceFields()) {
            Fill(mission, field);
        }
        EXPECT_TRUE(script->MissingReferences().empty());
        mission.SetActive(true);
        // Lets the script start and update before the test acts, so anything it would request in
        // an untouched mission is recorded too.
        RunFrames(2);
        return *script;
    }

    void Fill(engine::Node& mission, const std::string& field) {
        engine::Node& node = mission.CreateChild(field);
        // Slider and wheel fields are recognised by name. For the rest Bind serves as the type
        // test: it returns false when the field does not take a path mover, and the field is then
        // filled as a character.
        if (field.find("Slider") != std::string::npos) {
            auto& slider = node.AddComponent<engine::Slider>();
            // Bars start full, because zero is what the drained-bar rules treat as a loss.
            slider.SetValue(1.0f);
            sliders[field] = &slider;
            script->Bind(field, engine::Ref<engine::Slider>(slider));
        } else if (field == "tyres") {
            auto& tyre = node.AddComponent<TyreRotation>(12.0f);
            script->Bind(field, std::vector<engine::Ref<TyreRotation>>{engine::Ref<TyreRotation>(tyre)});
        } else if (script->Bind(field,
                                engine::Ref<engine::PathMover>(node.AddComponent<engine::PathMover>(1.0f)))) {
            movers[field] = node.GetComponent<engine::PathMover>();
            // A straight path 500 units long, so a mover that is no longer moving after a few
            // frames was stopped and did not arrive.
            movers[field]->waypoints = {{glm::vec3(0.0f)}, {glm::vec3(0.0f, 0.0f, -500.0f)}};
        } else {
            auto& character = node.AddComponent<DamageManager>();
            // Characters get a mover as well, since several scripts change the speed at which
            // their targets walk.
            node.AddComponent<engine::PathMover>(1.0f);
            characters[field] = &character;
            EXPECT_TRUE(script->Bind(field, engine::Ref<DamageManager>(character))) << field;
        }
    }

    // Kills as a bullet does: hit points to zero, the damage manager notices next frame.
    void Kill(const std::string& field, bool headShot = false) {
        DamageManager* character = characters.at(field);
        character->isHeadShot = headShot;
        character->hp = 0;
    }

    // %g drops trailing zeros, so 2.0 is written as "2" and 2.5 as "2.5", the forms used in the
    // expected lists.
    static std::string Format(float delay) {
        char text[16];
        std::snprintf(text, sizeof text, "%g", delay);
        return text;
    }

    MissionScript* script = nullptr;
    // Keyed by field name. A second Make() in the same test replaces entries with equal names and
    // points script at the new mission, while requests keeps growing.
    std::map<std::string, DamageManager*> characters;
    std::map<std::string, engine::Slider*> sliders;
    std::map<std::string, engine::PathMover*> movers;
    std::vector<std::string> requests;
};

struct Death {
    std::string field;
    bool headShot = false;
};

// The expected list must match exactly, so a repeated or additional request fails the case, and an
// empty list means that nothing may be requested.
struct RuleCase {
    std::string script;
    std::vector<std::vector<Death>> frames;  // each entry is killed together, then two frames run
    std::vector<std::string> emptiedBars;
    std::vector<std::string> expected;
    std::map<std::string, bool> flags = {};
};

// Lets the test framework print a case by its script name when it reports a parameter.
std::ostream& operator<<(std::ostream& out, const RuleCase& c) {
    return out << c.script;
}

class RuleTable : public MissionRules, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RuleTable, RequestsTheOutcomeItsRulesSay) {
    const RuleCase& c = GetParam();
    MissionScript& rules = Make(c.script);
    // SetFlag returns false for a flag the script does not have, which ends the case before any
    // kill. Flags are set after Make() and still before the first death, when the script needs
    // them.
    for (const auto& [flag, value] : c.flags) {
        ASSERT_TRUE(rules.SetFlag(flag, value));
    }
    for (const std::string& bar : c.emptiedBars) {
        sliders.at(bar)->SetValue(0.0f);
    }
    for (const auto& together : c.frames) {
        for (const Death& kill : together) {
            Kill(kill.field, kill.headShot);
        }
        // One frame for the damage manager to turn zero hit points into a death and one more for
        // the script to react, whichever of them updates first.
        RunFrames(2);
    }
    // Long enough for every dead character to have been destroyed.
    RunFor(2.0);
    EXPECT_EQ(requests, c.expected);
}

// Braces group deaths by frame: {{"enemy1"}, {"enemy2"}} falls together, while {{"enemy1"}},
// {{"enemy2"}} falls in turn. Scripts differ in whether one outcome closes the other. LevelOne
// requests "completed 2.5" and then still "failed 2" when the hostage dies afterwards, while
// LevelSeven requests nothing more once it has been won. In LevelSixA one dead enemy of two
// requests nothing. LevelFour accepts a body shot unless requiredHeadShot is set.
INSTANTIATE_TEST_SUITE_P(
    EveryScript, RuleTable,
    ::testing::Values(
        RuleCase{"LevelOne", {{{"enemy"}}}, {}, {"completed 2.5"}},
        RuleCase{"LevelOne", {{{"enemy"}}, {{"hostage"}}}, {}, {"completed 2.5", "failed 2"}},
        RuleCase{"LevelTwo", {{{"enemy"}}}, {}, {"completed 3"}},
        // One shared latch, win tested first: the win and the officer's death in one frame is a win.
        RuleCase{"LevelTwoA", {{{"enemy1"}, {"enemy2"}, {"police1"}}}, {}, {"completed 2"}},
        RuleCase{"LevelTwoA", {{{"police2"}}, {{"enemy1"}, {"enemy2"}}}, {}, {"failed 1"}},
        // A drained bar fails while the officer still lives.
        RuleCase{"LevelTwoA", {}, {"police2Slider"}, {"failed 1"}},
        RuleCase{"LevelEight", {}, {"police1Slider"}, {"failed 1"}},
        RuleCase{"LevelThree", {{{"enemyOne"}}, {{"enemyTwo"}}}, {}, {"completed 2"}},
        RuleCase{"LevelThree", {{{"civialianTwo"}}}, {}, {"failed 2"}},
        RuleCase{"LevelFour", {{{"enemy"}}}, {}, {"completed 2"}},
        RuleCase{"LevelFour", {{{"enemy", false}}}, {}, {"failed 2"}, {{"requiredHeadShot", true}}},
        RuleCase{"LevelFour", {{{"enemy", true}}}, {}, {"completed 2"}, {{"requiredHeadShot", true}}},
        // Here the guests are tested first: a loss in the same frame beats the win.
        RuleCase{"LevelFour", {{{"enemy"}, {"civilianThree"}}}, {}, {"failed 2"}},
        RuleCase{"LevelFourA", {{{"police"}}, {{"enemy"}}}, {}, {"failed 2", "completed 2.5"}},
        RuleCase{"LevelFive", {{{"civialianOne"}}}, {}, {"failed 1.5"}},
        RuleCase{"LevelFive", {{{"civilianThree"}}}, {}, {"failed 1.5"}},
        RuleCase{"LevelFive", {{{"enemy"}}}, {}, {"completed 2"}},
        RuleCase{"LevelFiveA", {{{"civilian"}}, {{"enemy"}}}, {}, {"failed 2", "completed 2"}},
        RuleCase{"LevelSix", {{{"enemy"}}}, {}, {"completed 2"}},
        RuleCase{"LevelSixA", {{{"enemy1"}}}, {}, {}},
        RuleCase{"LevelSixA", {{{"enemy1"}}, {{"enemy2"}}}, {}, {"completed 2"}},
        RuleCase{"LevelSeven", {{{"civilian1"}}, {{"civilian2"}}}, {}, {"failed 1.2"}},
        RuleCase{
            "LevelSeven", {{{"enemy1"}, {"enemy2"}}, {{"enemy3"}}, {{"civilian1"}}}, {}, {"completed 2"}},
        RuleCase{"LevelNine", {{{"enemy2"}}, {{"enemy1"}}}, {}, {"completed 2"}},
        RuleCase{
            "LevelTen", {{{"enemy1", true}}, {{"enemy3", true}}, {{"enemy2", true}}}, {}, {"completed 2"}},
        // All three dead is not enough: one body-shot kill loses, whatever the order.
        RuleCase{"LevelTen", {{{"enemy2", false}}, {{"enemy1", true}}, {{"enemy3", true}}}, {}, {"failed 2"}},
        RuleCase{"LevelEleven", {{{"enemy1"}, {"enemy2"}}, {{"enemy3"}}}, {}, {"completed 2"}},
        RuleCase{"LevelTwelve", {{{"enemy2"}}, {{"enemy1"}}}, {}, {"completed 2"}},
        RuleCase{"LevelThirteen", {{{"enemy1"}, {"enemy2"}, {"enemy3"}, {"enemy4"}}}, {}, {"completed 2"}},
        RuleCase{"LevelThirteen", {{{"police4"}}}, {}, {"failed 1"}},
        RuleCase{"LevelThirteen", {}, {"police3Slider"}, {"failed 1"}},
        RuleCase{"LevelFourteen", {{{"enemy1"}}, {{"enemy3"}, {"enemy4"}}}, {}, {"completed 2"}},
        RuleCase{"LevelFifteen",
                 {{{"enemy"}, {"enemy1"}}, {{"enemy2"}, {"enemy3"}}, {{"enemy4"}}},
                 {},
                 {"completed 2"}}));

TEST_F(MissionRules, EveryRegisteredScriptExistsAndNamesItsReferences) {
    // Fifteen numbered scripts and four with an A suffix make 19, so "LevelNineteen" below is
    // still an unknown name and yields null.
    EXPECT_EQ(MissionScripts::Names().size(), 19u);
    EXPECT_EQ(MissionScripts::AddTo(MakeNode("X"), "LevelNineteen"), nullptr);
    engine::Node& node = MakeNode("TwoA");
    MissionScript* rules = MissionScripts::AddTo(node, "LevelTwoA");
    ASSERT_NE(rules, nullptr);
    // Nothing has been bound on this node, so every reference is reported, characters before bars.
    EXPECT_EQ(rules->MissingReferences(), (std::vector<std::string>{"enemy1", "enemy2", "police1", "police2",
                                                                    "police1Slider", "police2Slider"}));
}

TEST_F(MissionRules, PublicFailureOperationsRequestTheirFailure) {
    // The cast relies on Make() having added the script of that name. Both missions write to the
    // same list, so the two failures appear in call order.
    static_cast<LevelNine&>(Make("LevelNine")).LevelFail();
    static_cast<LevelFourteen&>(Make("LevelFourteen")).LevelFailed();
    EXPECT_EQ(requests, (std::vector<std::string>{"failed 2", "failed-now 0"}));
}

TEST_F(MissionRules, FirstShotSetsTheTargetsRunningOnce) {
    auto& rules = static_cast<LevelSeven&>(Make("LevelSeven"));
    // Set after the mission has started, so the script must read the speed when the shot comes.
    rules.runningSpeed = 7.0f;
    engine::TouchInput::Get().PressButton("Fire1");
    RunFrames(1);
    engine::TouchInput::Get().ReleaseButton("Fire1");
    EXPECT_FLOAT_EQ(
        movers.empty() ? characters["enemy2"]->node().GetComponent<engine::PathMover>()->speed() : 0.0f,
        7.0f);
    // Slowed by hand so that a second reaction would be visible. The new press must leave the
    // speed at 1.
    characters["enemy2"]->node().GetComponent<engine::PathMover>()->ChangeSpeed(1.0f);
    engine::TouchInput::Get().PressButton("Fire1");
    RunFrames(2);
    EXPECT_FLOAT_EQ(characters["enemy2"]->node().GetComponent<engine::PathMover>()->speed(), 1.0f);
}

TEST_F(MissionRules, HeldFireKeepsTheConvoyTargetsRunningAndReleaseChangesNothingBack) {
    Make("LevelFifteen");
    engine::PathMover& mover = *characters["enemy3"]->node().GetComponent<engine::PathMover>();
    engine::TouchInput::Get().PressButton("Fire1");
    RunFrames(1);
    EXPECT_FLOAT_EQ(mover.speed(), 3.0f);
    // The button is still down, so the next frame must put the speed back to 3; this script acts
    // for as long as fire is held.
    mover.ChangeSpeed(1.0f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(mover.speed(), 3.0f);
    engine::TouchInput::Get().ReleaseButton("Fire1");
    // After release the script must leave the speed alone, so the value set here survives two
    // frames.
    mover.ChangeSpeed(1.0f);
    RunFrames(2);
    EXPECT_FLOAT_EQ(mover.speed(), 1.0f);
}

TEST_F(MissionRules, FirstShotStartsBothSmugglersWalking) {
    Make("LevelNine");
    // Make() has already run two frames, so the smugglers stand still until the shot and not
    // merely until the mission starts.
    EXPECT_FALSE(movers["enemy1Spline"]->isMoving());
    engine::TouchInput::Get().PressButton("Fire1");
    RunFrames(1);
    EXPECT_TRUE(movers["enemy1Spline"]->isMoving());
    EXPECT_TRUE(movers["enemy2Spline"]->isMoving());
}

TEST_F(MissionRules, VehiclesStopWhenTheirRidersFall) {
    Make("LevelFourteen");
    // Both are started by hand so that they are known to be moving before the first kill.
    movers["helicopter"]->StartMove();
    movers["bus"]->StartMove();
    Kill("enemy1");
    RunFrames(2);
    // The helicopter depends on enemy1 alone. The bus carries enemy3 and enemy4 and keeps moving
    // until both have fallen.
    EXPECT_FALSE(movers["helicopter"]->isMoving());
    EXPECT_TRUE(movers["bus"]->isMoving());
    Kill("enemy3");
    RunFrames(2);
    EXPECT_TRUE(movers["bus"]->isMoving());
    Kill("enemy4");
    RunFrames(2);
    EXPECT_FALSE(movers["bus"]->isMoving());
}

TEST_F(MissionRules, TheParkedCarsDriverRunsAndTheCarSpeedsOffAtTheFirstShot) {
    auto& rules = static_cast<LevelSix&>(Make("LevelSix"));
    // The test adds no ParkingZone itself, so finding one on the mission node shows that it comes
    // with the script, already connected to the driver, the car and the single wheel from Fill().
    auto* parking = rules.node().GetComponent<ParkingZone>();
    ASSERT_NE(parking, nullptr);
    EXPECT_EQ(parking->enemy.get(), characters["enemy"]);
    EXPECT_EQ(parking->car.get(), movers["enemyCar"]) << "only the mission's car parks";
    ASSERT_EQ(parking->tyres.size(), 1u);
    engine::TouchInput::Get().PressButton("Fire1");
    RunFrames(1);
    EXPECT_FLOAT_EQ(characters["enemy"]->node().GetComponent<engine::PathMover>()->speed(), 3.0f);
    // The car's mover was created with speed 1, so 18 comes from the script's reaction to the
    // shot.
    EXPECT_FLOAT_EQ(movers["enemyCar"]->speed(), 18.0f);
}

TEST_F(MissionRules, AnEscapeFailsOnceHoweverManyBodyZonesReachTheExit) {
    auto& rules = static_cast<LevelFive&>(Make("LevelFive"));
    engine::Node& walker = MakeNode("Walker");
    // One walker has several body colliders, and each of them enters the exit separately. The
    // trigger method is called directly, so no physics step is needed.
    std::vector<engine::Collider*> zones;
    for (const char* part : {"Spine", "Head", "LegL"}) {
        engine::Node& node = walker.CreateChild(part);
        node.AddComponent<engine::HitZone>(engine::HitZone::Kind::Body);
        zones.push_back(&node.AddComponent<engine::BoxCollider>());
    }
    engine::Node& scenery = MakeNode("Bin");
    scenery.AddComponent<engine::HitZone>(engine::HitZone::Kind::Plain);
    rules.OnTriggerEnter(scenery.AddComponent<engine::BoxCollider>());
    for (engine::Collider* zone : zones) {
        rules.OnTriggerEnter(*zone);
    }
    // The failure is delayed: nothing is requested in the first second, and exactly one request
    // has come by the end of the next, despite three entries. The escaped target is then switched
    // off.
    RunFor(1.0);
    EXPECT_TRUE(requests.empty());
    RunFor(1.0);
    EXPECT_EQ(requests, (std::vector<std::string>{"failed-now 0"}));
    EXPECT_FALSE(characters["enemy"]->node().activeSelf());
}

TEST_F(MissionRules, AnEscapeAfterTheTargetFellChangesNothing) {
    auto& rules = static_cast<LevelFive&>(Make("LevelFive"));
    engine::Node& part = MakeNode("Spine");
    part.AddComponent<engine::HitZone>(engine::HitZone::Kind::Body);
    rules.OnTriggerEnter(part.AddComponent<engine::BoxCollider>());
    // The target dies while the escape is still waiting to count. The two seconds that follow
    // outlast that wait, so a late "failed-now 0" would appear in the list.
    Kill("enemy");
    RunFor(2.0);
    EXPECT_EQ(requests, (std::vector<std::string>{"completed 2"}));
}

}  // namespace
