/*
 * Feeds small catalogs written as JSON text to the parser and checks which are accepted and what a
 * refusal says. Mission wraps a rule script name and some fields in an otherwise complete entry,
 * and Refusal turns the parser's exception into plain text, so a test can compare strings instead
 * of catching. Two other tests load the shipped data: one shortens a table to provoke a mismatch,
 * the other compares the campaign's missions with each other. Those two depend on the shipped
 * content, so editing the campaign can fail them without any code change.
 */
#include "missions/MissionCheck.h"

#include <algorithm>
#include <string>

#include <glm/glm.hpp>

#include <gtest/gtest.h>

#include "missions/MissionCatalog.h"
#include "profile/GameData.h"

namespace {

// Both arguments are pasted into the JSON as they are, with no escaping. The fields follow a
// comma, so they must be at least one complete member and must not end in a comma themselves.
std::string Mission(const std::string& rules, const std::string& fields) {
    return R"({"missions": [{"rules": ")" + rules +
           R"(", "timeLimit": {"minutes": 1, "seconds": 0}, "cash": 100,
               "player": {"position": [0, 10, 0]}, )" +
           fields + "}]}";
}

// An empty result means the text was accepted. Only MissionCatalogError is caught: an exception of
// another type escapes and fails the test instead of passing for a refusal.
std::string Refusal(const std::string& text) {
    try {
        MissionCatalog::Parse(text, "missions.json");
    } catch (const MissionCatalogError& error) {
        return error.what();
    }
    return "";
}

// Fills both references LevelOne asks for, "enemy" and "hostage". Dropping the hostage gives the
// first refusal in the table below.
const char* kHostageScene =
    R"("characters": [{"name": "G", "role": "gunman", "bind": "enemy"},
                      {"name": "H", "role": "hostage", "bind": "hostage"}])";

TEST(MissionCheck, ASoundMissionIsAccepted) {
    EXPECT_EQ(Refusal(Mission("LevelOne", kHostageScene)), "");
    // The bystander has no bind and is still accepted. The same unbound character as a civilian or
    // police officer is refused in the table below, because the briefing protects those roles.
    EXPECT_EQ(Refusal(Mission("LevelTwo", R"("characters": [{"role": "target", "bind": "enemy"},
                                                             {"name": "B", "role": "bystander"}])")),
              "");
}

// Each refusal names the file, the mission and the reason.
TEST(MissionCheck, RefusesUnplayableMissionsWithTheFileTheMissionAndTheReason) {
    // The reason may be just a part of the message, since it is looked up as a substring.
    struct Case {
        std::string rules;
        std::string fields;
        std::string reason;
    };
    // Each entry should be wrong in one way only, or another refusal could be reported in place of
    // the expected one. That is why the entries still bind the rest of what their rules need: the
    // LevelTwoA entry has both gunmen, both officers and the first bar, and lacks only the second
    // bar's slider.
    const Case cases[] = {
        {"LevelOne", R"("characters": [{"name": "G", "role": "gunman", "bind": "enemy"}])",
         "LevelOne needs \"hostage\", and nothing in the mission binds it"},
        {"LevelTwoA",
         R"("characters": [{"role": "gunman", "bind": "enemy1"}, {"role": "gunman", "bind": "enemy2"},
                           {"role": "police", "bind": "police1"}, {"role": "police", "bind": "police2"}],
            "policeBars": [{"name": "Bar1", "bind": "police1Slider"}])",
         "LevelTwoA needs \"police2Slider\""},
        {"LevelNine",
         R"("characters": [{"name": "A", "bind": "enemy1", "route": {"points": [[0,0,0],[0,0,-5]], "bind": "enemy1Spline"}},
                           {"name": "B", "bind": "enemy2"}])",
         "LevelNine needs \"enemy2Spline\""},
        {"LevelOne",
         R"("characters": [{"name": "G", "role": "gunman", "bind": "enemy", "route": {"points": [[0,0,0]]}},
                           {"name": "H", "role": "hostage", "bind": "hostage"}])",
         "the route of G has fewer than two points"},
        {"LevelOne",
         R"("characters": [{"name": "G", "role": "gunman", "bind": "enemy"},
                           {"name": "H", "role": "hostage", "bind": "hostage"}, {"name": "X", "bind": "enemy7"}])",
         "LevelOne has no reference \"enemy7\""},
        {"LevelOne",
         R"("characters": [{"name": "G", "role": "gunman", "bind": "enemy", "shoots": "Bar9"},
                           {"name": "H", "role": "hostage", "bind": "hostage"}])",
         "gunman G fires on a police bar the mission does not have"},
        {"LevelFive",
         R"("characters": [{"bind": "enemy"}, {"bind": "civialianOne"}, {"bind": "civialianTwo"},
                           {"bind": "civilianThree"}])",
         "LevelFive needs a trigger zone"},
        // The briefing's promise holds only for characters the rules watch.
        {"LevelTwo",
         R"("characters": [{"role": "target", "bind": "enemy"}, {"name": "W", "role": "civilian"}])",
         "character W is a protected civilian the rules never watch"},
        {"LevelTwo",
         R"("characters": [{"role": "target", "bind": "enemy"}, {"name": "P", "role": "police"}])",
         "character P is a protected police the rules never watch"},
        {"LevelTwo", R"("characters": [{"role": "target", "bind": "enemy"}, {"name": "U"}])",
         "character U is a protected civilian the rules never watch"},
        {"LevelTwo", R"("characters": [{"bind": "enemy", "role": "boss"}])", "unknown role"},
        {"LevelThree",
         R"("characters": [{"bind": "enemyOne", "route": {"points": [[0,0,0],[0,0,-9]], "events": [{"at": 1, "do": ["fail"]}]}},
                           {"bind": "enemyTwo"}, {"bind": "civialianOne"}, {"bind": "civialianTwo"}])",
         "LevelThree has no failure operation to call"},
        {"LevelTwo",
         R"("characters": [{"name": "T", "bind": "enemy", "route": {"points": [[0,0,0],[0,0,-9]],
                                                                   "events": [{"at": 1, "do": ["start:Car"]}]}}])",
         "the route of T has an event that cannot be done: start:Car"},
        // A fifth bar would run down over FIRE.
        {"LevelTwo",
         R"("characters": [{"role": "target", "bind": "enemy"}],
            "policeBars": [{"name": "B1"}, {"name": "B2"}, {"name": "B3"}, {"name": "B4"}, {"name": "B5"}])",
         "the play screen has room for 4 police bars, not 5"},
    };
    for (const Case& c : cases) {
        // The reason doubles as the label of a failing case, as the entries have no names of their
        // own.
        SCOPED_TRACE(c.reason);
        const std::string refusal = Refusal(Mission(c.rules, c.fields));
        // The list index counts from 0 and the mission number from 1, so the single mission of
        // each text is missions[0] and mission 1.
        EXPECT_NE(refusal.find("missions.json: missions[0] (mission 1): "), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(c.reason), std::string::npos) << refusal;
    }
}

TEST(MissionCheck, RefusesAnUnknownRuleScript) {
    // The scene is the one accepted under LevelOne, so the script name is the only thing left to
    // refuse.
    EXPECT_NE(Refusal(Mission("LevelTwenty", kHostageScene)).find("unknown rule script \"LevelTwenty\""),
              std::string::npos);
}

// Every mission needs its objective, hint, cash, experience and energy cost.
TEST(MissionCheck, RefusesGameDataShorterThanTheMissionsList) {
    const auto catalog = MissionCatalog::Shipped();
    GameData data = GameData::LoadShipped();
    // The untouched data has to pass first. Only then does the later refusal prove that the
    // removed hint caused it.
    EXPECT_NO_THROW(MissionCatalog::CheckTables(*catalog, data, "gamedata.json"));
    data.levelHints.pop_back();
    try {
        MissionCatalog::CheckTables(*catalog, data, "gamedata.json");
        FAIL() << "a short hint table was accepted";
    } catch (const MissionCatalogError& error) {
        // Compares the whole message, not a part. With 20 missions and 19 hints left, the first
        // mission without a hint is number 20; adding a mission to the campaign changes all three
        // numbers here.
        EXPECT_STREQ(error.what(),
                     "gamedata.json: levelHints (mission 20): the table has 19 entries for 20 missions");
    }
}

}  // namespace

namespace {

// Later missions pay more and give no more time than the first one did; the last ones are farther.
TEST(MissionCheck, ShippedCampaignGetsHarderAndPaysMore) {
    const auto catalog = MissionCatalog::Shipped();
    const auto& missions = catalog->missions;
    // Puts both parts of the limit in seconds, so 1 minute 30 compares as 90.
    const auto limit = [](const MissionEntry& m) { return m.minutes * 60.0f + m.seconds; };
    // Straight-line distance, height included, from the player's post to the closest target or
    // gunman where the entry places them; routes are not followed. A mission with neither role
    // yields the starting value of 1e9.
    const auto nearest = [](const MissionEntry& m) {
        float best = 1e9f;
        for (const CharacterEntry& c : m.characters) {
            if (c.role == MissionRole::Target || c.role == MissionRole::Gunman) {
                best = std::min(best, glm::length(c.at - m.player.position));
            }
        }
        return best;
    };
    // Cash must rise strictly from one mission to the next, while the time limit is held only
    // against the first mission's. A limit may therefore go up between neighbours as long as it
    // stays within that first one.
    for (size_t i = 1; i < missions.size(); ++i) {
        SCOPED_TRACE("mission " + std::to_string(i + 1));
        EXPECT_GT(missions[i].cash, missions[i - 1].cash);
        EXPECT_LE(limit(missions[i]), limit(missions[0]));
    }
    // If the nearest mark of the first mission stood 40 units away, the last mission's would have
    // to be more than 120 away.
    EXPECT_GT(nearest(missions.back()), 3.0f * nearest(missions.front()));
    // The indexes count from 0, so these are missions 13 and 6. Inserting or moving a mission
    // before them means changing both numbers.
    EXPECT_LT(limit(missions[12]),
              limit(missions[5]));  // the warehouse standoff is the bank's with less time
}

}  // namespace
