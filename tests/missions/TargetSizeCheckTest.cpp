/*
 * Checks the arithmetic that decides whether a target looks big enough in the scope. Distance and
 * field of view give a height in pixels, and the cash a player can have by a given mission picks
 * the rifle and so the field of view. The tests take these steps one by one, then judge whole
 * missions with Problem, and finally run Check, which joins them and throws a refusal. Optics
 * supplies fixed figures, so changes to the shipped rifles do not move the results.
 */
#include "missions/TargetSizeCheck.h"

#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "missions/MissionCatalog.h"
#include "missions/MissionReader.h"
#include "profile/GameData.h"

namespace {

TargetSizeCheck::Optics Optics() {
    TargetSizeCheck::Optics optics;
    // One entry per rifle, in the order of the price list. A smaller angle is a closer zoom, so
    // the third rifle is the weakest here although it costs more than the first two.
    optics.fullZoomFov = {10.0f, 5.0f, 20.0f, 2.5f};
    optics.characterHeight = 1.8f;
    optics.headHeight = 0.27f;
    optics.startingCash = 100;
    optics.freeCoins = 100;
    return optics;
}

// Mission 4 with its post 10 m up; the size check asks nothing of the rules, so none are bound.
MissionEntry Entry(const std::string& characters, const std::string& vehicles = "[]") {
    const std::string mission = R"({"rules": "LevelOne", "timeLimit": {"minutes": 1}, "cash": 0,
                                    "player": {"position": [0, 10, 0]}, "characters": )" +
                                characters + R"(, "vehicles": )" + vehicles + "}";
    // The index counts from 0, so 3 makes this mission number 4, the number the refusal prints.
    return MissionReader::Read(nlohmann::json::parse(mission), 3, "test.json");
}

TEST(TargetSizeCheck, PixelsFollowDistanceAndZoom) {
    // 1.8 m at 100 m through 10 degrees: 0.018 / (2 tan 5) * 720.
    EXPECT_NEAR(TargetSizeCheck::Pixels(1.8f, 100.0f, 10.0f), 74.1f, 0.1f);
    // Twice the distance halves the height. Half the angle then brings it back to about 74, with a
    // wider tolerance because the tangent is not quite proportional to the angle.
    EXPECT_NEAR(TargetSizeCheck::Pixels(1.8f, 200.0f, 10.0f), 37.0f, 0.1f);
    EXPECT_NEAR(TargetSizeCheck::Pixels(1.8f, 200.0f, 5.0f), 74.2f, 0.2f);
    // A distance of zero gives 0 instead of a division by zero.
    EXPECT_EQ(TargetSizeCheck::Pixels(1.8f, 0.0f, 10.0f), 0.0f);
}

TEST(TargetSizeCheck, TheCampaignsCashPicksTheRifle) {
    GameData data;
    // For index 4 the sum is 100 + (200 + 250 + 300 + 350) + 4 * 100 = 1600, just enough for the
    // 1500 rifle. A mission's own cash is not counted, as it is paid only afterwards.
    data.levelCash = {200, 250, 300, 350, 400};
    const std::vector<int> prices{0, 1500, 4000, 8000};
    struct Case {
        int mission, cash, rifle;
    };
    // Start 100, then each mission before pays its cash and one free-coins reward.
    const Case cases[] = {{0, 100, 0}, {1, 400, 0}, {4, 1600, 1}, {5, 2100, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        EXPECT_EQ(TargetSizeCheck::CampaignCash(data, c.mission, Optics()), c.cash);
        EXPECT_EQ(TargetSizeCheck::RifleFor(c.cash, prices, Optics()), c.rifle);
    }
    EXPECT_EQ(TargetSizeCheck::RifleFor(9000, prices, Optics()), 3) << "the closest zoom, not the dearest";
    // With 50 in hand and nothing below 100 there is no rifle at all, which is told apart from
    // rifle 0 by -1.
    EXPECT_EQ(TargetSizeCheck::RifleFor(50, {100, 200}, Optics()), -1);
}

TEST(TargetSizeCheck, RefusesATargetTooSmallWhereverHeCanBeShot) {
    struct Case {
        const char* name;
        std::string characters, vehicles;
        bool refused;
    };
    // At 10 degrees a body of 1.8 m is about 82 pixels high at 90 m and 57 at 130 m, and the limit
    // falls between them. The walker starts near enough but ends his route at 140 m, so the start
    // alone does not decide. The rider's position is relative to his bus: taken as a place in the
    // world it would be about 7 m from the post and pass.
    const Case cases[] = {
        {"near target", R"([{"name": "T", "role": "target", "at": [0, 0, -90]}])", "[]", false},
        {"far target", R"([{"name": "T", "role": "target", "at": [0, 0, -130]}])", "[]", true},
        {"far gunman", R"([{"name": "G", "role": "gunman", "at": [0, 0, -130]}])", "[]", true},
        {"far bystander", R"([{"name": "C", "role": "civilian", "at": [0, 0, -300]}])", "[]", false},
        {"walks away out of reach",
         R"([{"name": "T", "role": "target", "at": [0, 0, -90], "route": {"points": [[0, 0, -90], [0, 0, -140]]}}])",
         "[]", true},
        {"rides a far bus", R"([{"name": "R", "role": "target", "at": [0, 3, 1], "ride": "Bus"}])",
         R"([{"name": "Bus", "at": [0, 0, -200]}])", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The field of view is handed in directly, so cash and prices play no part in these cases.
        const std::string problem =
            TargetSizeCheck::Problem(Entry(c.characters, c.vehicles), 10.0f, Optics());
        EXPECT_EQ(!problem.empty(), c.refused) << problem;
    }
}

TEST(TargetSizeCheck, TheRefusalNamesTheFileTheMissionAndTheTarget) {
    MissionCatalog catalog;
    catalog.missions.push_back(Entry(R"([{"name": "Far", "role": "target", "at": [0, 0, -400]}])"));
    GameData data;
    data.levelCash = {200};
    // The starting cash of 100 buys only the free rifle, index 0, which the message counts from 1
    // as "rifle 1".
    data.gunPrice = {0, 1500, 4000, 8000};
    try {
        TargetSizeCheck::Check(catalog, data, Optics(), "missions.json");
        FAIL() << "a target 400 m off with the first rifle is refused";
    } catch (const MissionCatalogError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("missions.json: mission 4: target \"Far\""), std::string::npos) << message;
        EXPECT_NE(message.find("rifle 1"), std::string::npos) << message;
    }
}

}  // namespace
