/*
 * Tests the mission catalog from two sides: the shipped missions are compared with the game data
 * and the list of rule scripts, and short JSON texts are given to MissionCatalog::Parse to see
 * what it reads and what it refuses. Mission() wraps extra fields into a file with one mission,
 * and Replace() spoils a chosen part of that text. A refusal arrives as a MissionCatalogError, and
 * the tables look for the expected path and reason in its message. No engine or scene is needed.
 */
#include "missions/MissionCatalog.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "profile/GameData.h"

namespace {

TEST(MissionCatalog, ShippedMissionsMatchTheBriefingTablesAndUseEveryRuleScript) {
    const auto catalog = MissionCatalog::Shipped();
    const GameData data = GameData::LoadShipped();
    // Has to hold before the loop, which uses the catalog's index to read levelCash as well.
    ASSERT_EQ(catalog->missions.size(), static_cast<size_t>(GameData::kMissionCount));
    std::set<std::string> used;
    for (size_t i = 0; i < catalog->missions.size(); ++i) {
        const MissionEntry& mission = catalog->missions[i];
        SCOPED_TRACE("mission " + std::to_string(i + 1));
        // Numbers start at one and follow the order in the file, so moving a mission means
        // renumbering it.
        EXPECT_EQ(mission.number, static_cast<int>(i) + 1);
        // The briefing panel promises the reward the mission pays.
        EXPECT_EQ(mission.cash, data.levelCash[i]);
        used.insert(mission.rules);
    }
    // The set counts a script once however many missions share it. A rule script that no shipped
    // mission uses therefore makes the sizes differ and fails here.
    EXPECT_EQ(used.size(), MissionCatalog::RuleScripts().size());
}

// `fields` is pasted in right after the player object, still inside the mission, so it must be
// empty or begin with a comma. With only one mission in the file, errors in these fields are
// reported under missions[0].
std::string Mission(const std::string& fields) {
    return R"({"missions": [{"rules": "LevelOne", "timeLimit": {"use": true, "minutes": 1, "seconds": 30},
                             "cash": 200, "player": {"position": [0, 8, 0]})" +
           fields + "}]}";
}

TEST(MissionCatalog, ReadsADescriptorWithRoomForItsLayout) {
    // The gunman and the hostage are bound to the names "enemy" and "hostage", and the optional
    // parts are filled in beside the base fields that Mission() supplies.
    const auto catalog =
        MissionCatalog::Parse(Mission(R"(, "place": "Rooftop", "ruleSettings": {"requiredHeadShot": true},
                   "characters": [{"role": "gunman", "bind": "enemy"}, {"role": "hostage", "bind": "hostage"}],
                   "policeBars": [{"name": "police1Slider"}])"),
                              "test.json");
    ASSERT_EQ(catalog.missions.size(), 1u);
    const MissionEntry& m = catalog.missions[0];
    EXPECT_EQ(m.rules, "LevelOne");
    EXPECT_TRUE(m.useTime);
    // Minutes and seconds are kept apart as written: 1 and 30, not a total of 90.
    EXPECT_EQ(m.minutes, 1.0f);
    EXPECT_EQ(m.seconds, 30.0f);
    EXPECT_EQ(m.cash, 200);
    EXPECT_EQ(m.player.position, glm::vec3(0, 8, 0));
    EXPECT_EQ(m.place, "Rooftop");
    ASSERT_EQ(m.ruleSettings.size(), 1u);
    EXPECT_EQ(m.ruleSettings[0].field, "requiredHeadShot");
    // isFlag tells that the setting was read as true or false, and flag holds the value itself;
    // the JSON key has become the field name.
    EXPECT_TRUE(m.ruleSettings[0].isFlag && m.ruleSettings[0].flag);
    EXPECT_EQ(m.characters.size(), 2u);
    // The text has no "vehicles" key at all: a list left out reads as empty and is not an error.
    EXPECT_TRUE(m.vehicles.empty());
    EXPECT_EQ(m.policeBars.size(), 1u);
}

// Works on its own copy and changes only the first match. `from` must occur in the text: otherwise
// find returns npos and std::string::replace throws std::out_of_range.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

TEST(MissionCatalog, RefusesABadFileNamingTheMissionAndTheReason) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Runs from faults of the whole file, through a missing or unknown rule script, to single
    // values. A time limit in use needs more than 0 minutes and 0 seconds, and 75 is refused as
    // seconds. A "number" may be given, but it has to agree with the mission's place in the list,
    // so 4 on the first mission is refused.
    const Case cases[] = {
        {"{", "test.json: file: not valid JSON"},
        {R"({"missions": []})", "test.json: missions: expected a list"},
        {R"({"missions": [{"timeLimit": {}, "cash": 1, "player": {"position": [0,0,0]}}]})",
         "missions[0] (mission 1).rules"},
        {Replace(Mission(""), "LevelOne", "LevelSixteen"), "unknown rule script \"LevelSixteen\""},
        {Replace(Mission(""), "\"seconds\": 30", "\"seconds\": 75"), ".timeLimit.seconds"},
        {Replace(Mission(""), "\"minutes\": 1, \"seconds\": 30", "\"minutes\": 0, \"seconds\": 0"),
         "needs some time"},
        {Replace(Mission(""), "\"cash\": 200", "\"cash\": -5"), ".cash"},
        {Replace(Mission(""), "[0, 8, 0]", "[0, 8]"), ".player.position"},
        {Mission(R"(, "characters": {})"), ".characters: expected a list"},
        {Mission(R"(, "number": 4)"), ".number: expected 1"},
        {Mission(R"(, "scenery": "street")"), ".scenery: expected an object"},
        {Mission(R"(, "scenery": {"kit": "moon base"})"), ".scenery.kit: expected one of street, rooftops"},
        {Mission(R"(, "scenery": {"kit": "street", "skyline": 3})"),
         ".scenery.skyline: expected one of city"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            MissionCatalog::Parse(c.text, "test.json");
            // Reached only when Parse did not throw. It records the failure without ending the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const MissionCatalogError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
}

// Every field a mission's builders read is checked at start-up, where a wrong one names itself,
// rather than when the mission is played, where it would stop the game.
TEST(MissionCatalog, RefusesAFieldOfTheWrongTypeOrOutsideTheWorldByItsPath) {
    // The route object is left open on purpose. Each case adds its own key and then closes it: in
    // `, "speed": "fast"}}]` the first brace ends the route and the second ends the character.
    const char* kRoute = R"("route": {"points": [[0, 0, 0], [0, 0, -5]])";
    struct Case {
        std::string fields;
        std::string expected;
    };
    // Every expected text starts with the dot that follows the mission's own path. List positions
    // count from zero, so in size [1, "x", null] the first bad entry is size[1], and that is the
    // one reported. A yaw of 1e300 is valid JSON and is still refused. The world's limit applies
    // to height too, as the vehicle at 701 shows.
    const Case cases[] = {
        {R"(, "environment": {"props": [{"size": [1, "x", null]}]})",
         ".environment.props[0].size[1]: expected a number"},
        {R"(, "environment": {"sky": 3})", ".environment.sky: expected text"},
        {R"(, "environment": {"props": [{"shape": "cone"}]})",
         ".environment.props[0].shape: expected one of box"},
        {R"(, "characters": [{"hp": "lots"}])", ".characters[0].hp: expected a whole number"},
        {R"(, "characters": [{"outfit": 2.5}])", ".characters[0].outfit: expected a look number"},
        {R"(, "characters": [{"yaw": 1e300}])", ".characters[0].yaw: expected a number"},
        {R"(, "characters": [{)" + std::string(kRoute) + R"(, "speed": "fast"}}])",
         ".characters[0].route.speed: expected a number"},
        {R"(, "characters": [{)" + std::string(kRoute) + R"(, "start": "later"}}])",
         ".characters[0].route.start: expected one of now, fire, script"},
        {R"(, "characters": [{)" + std::string(kRoute) + R"(, "events": [{"at": "first"}]}}])",
         ".characters[0].route.events[0].at: expected a whole number"},
        {R"(, "vehicles": [{"color": [1, 2]}])", ".vehicles[0].color: expected [x, y, z]"},
        {R"(, "characters": [{"look": "smart"}])", ".characters[0].look: expected an object"},
        {R"(, "characters": [{"look": {"coat": "mauve"}}])", ".characters[0].look.coat: expected a colour"},
        {R"(, "characters": [{"look": {"hat": "crown"}}])", ".characters[0].look.hat: expected a hat"},
        {R"(, "characters": [{"look": {"bag": 3}}])", ".characters[0].look.bag: expected text"},
        {R"(, "characters": [{"look": {"scarf": "red"}}])",
         ".characters[0].look: a look has no part \"scarf\""},
        {R"(, "zones": [3])", ".zones[0]: expected an object"},
        {R"(, "policeBars": [{"label": 7}])", ".policeBars[0].label: expected text"},
        {R"(, "ruleSettings": {"runningSpeed": "quick"})",
         ".ruleSettings.runningSpeed: expected a number or"},
        // A coordinate past the ground's edge would have the dressing mark shot lanes without end.
        {R"(, "characters": [{"at": [0, 0, 2147483648]}])", ".characters[0].at[2]: outside the world"},
        {R"(, "characters": [{"route": {"points": [[0, 0, 0], [-800, 0, 0]]}}])",
         ".characters[0].route.points[1][0]: outside the world"},
        {R"(, "vehicles": [{"at": [0, 701, 0]}])", ".vehicles[0].at[1]: outside the world"},
        {R"(, "zones": [{"size": [1e7, 1, 1]}])", ".zones[0].size[0]: expected a size"},
        {R"(, "environment": {"props": [{"size": [10, -3, 10]}]})",
         ".environment.props[0].size[1]: expected a size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        try {
            MissionCatalog::Parse(Mission(c.fields), "test.json");
            ADD_FAILURE() << "accepted";
        } catch (const MissionCatalogError& error) {
            // The full prefix is part of the search, so the whole path has to be right, for
            // example "test.json: missions[0] (mission 1).environment.sky: expected text". The
            // table in the test before this one accepts a fragment from anywhere in the message.
            EXPECT_NE(std::string(error.what()).find("test.json: missions[0] (mission 1)" + c.expected),
                      std::string::npos)
                << error.what();
        }
    }
    // The player's position belongs to the base text and not to `fields`, so it is spoiled through
    // Replace.
    const std::string post = Replace(Mission(""), "[0, 8, 0]", "[0, 8, 1e9]");
    EXPECT_THROW(MissionCatalog::Parse(post, "test.json"), MissionCatalogError) << "a post off the world";
    // Must be accepted as a whole, so it carries the same two bound characters as the reading
    // test. Both 700 and -700 pass while 701 is refused above, which puts the limit itself inside
    // the world.
    const std::string edge =
        Mission(R"(, "characters": [{"role": "gunman", "bind": "enemy", "at": [700, 0, -700]},
                                                      {"role": "hostage", "bind": "hostage"}])");
    EXPECT_NO_THROW(MissionCatalog::Parse(edge, "test.json")) << "the world's edge is in it";
}

// A file that cannot be found raises the same exception type as one with bad content, so one
// handler serves both. Only the type is checked here, not the message.
TEST(MissionCatalog, MissingFileIsRefusedByName) {
    EXPECT_THROW(MissionCatalog::Load("/nonexistent/missions.json"), MissionCatalogError);
}

}  // namespace
