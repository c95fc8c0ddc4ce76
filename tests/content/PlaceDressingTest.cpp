#include "content/places/PlaceDressing.h"

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "content/places/FiringLanes.h"
#include "content/places/Landmarks.h"
#include "missions/MissionCatalog.h"
#include "platform/core/Device.h"
#include "platform/core/Node.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace {

using content::FiringLanes;

// One lane from an eye 21.6 m up to a man 100 m off: what stands in it, and what may stand
// close beside it.
TEST(FiringLanes, RefusesWhatStandsInALineAndKeepsWhatStandsClear) {
    FiringLanes lanes({0, 21.6f, 0});
    lanes.AddMark({0, 1.0f, -100});
    struct Case {
        const char* what;
        glm::vec3 min, max;
        bool blocks;
    };
    const Case cases[] = {
        {"a wall across the line", {-5, 0, -60}, {5, 20, -59}, true},
        {"a low parapet just under the line at the eye", {-3, 20, -2.6f}, {3, 20.5f, -2.2f}, false},
        {"a rail a hand's breadth under the line at the eye", {-3, 21.0f, -2.6f}, {3, 21.45f, -2.2f}, true},
        {"a lamp 0.4 m beside the line far out", {0.4f, 0, -51}, {0.6f, 12, -49}, true},
        {"a lamp 1 m beside the line far out", {1.0f, 0, -51}, {1.2f, 12, -49}, false},
        {"a building behind the man", {-10, 0, -130}, {10, 30, -110}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lanes.Blocks(c.min, c.max), c.blocks) << c.what;
    }
}

TEST(FiringLanes, ARouteIsMarkedAllAlongIt) {
    FiringLanes lanes({0, 10, 0});
    lanes.AddRoute({{-20, 0, -80}, {20, 0, -80}}, {1.0f}, 2.0f);
    EXPECT_TRUE(lanes.Blocks({-0.5f, 0, -41}, {0.5f, 10, -39})) << "the middle of the walk";
    EXPECT_TRUE(lanes.Blocks({9.5f, 0, -41}, {10.5f, 10, -39})) << "near its end";
    EXPECT_FALSE(lanes.Blocks({14, 0, -41}, {15, 10, -39})) << "past its end";
}

class PlaceDressingTest : public testing_support::EngineFixture {
  protected:
    // The pieces of a place, by what they are and where they stand.
    using Piece = std::tuple<std::string, int, int, int>;
    std::vector<Piece> Build(const MissionEntry& entry, int quality) {
        engine::Device::Current().SetQualityLevel(quality);
        engine::Node& mission = MakeNode("Mission" + std::to_string(entry.number), false);
        content::PlaceDressing::Build(mission, entry);
        std::vector<Piece> pieces;
        if (engine::Node* scenery = mission.Find("Place/Scenery")) {
            for (const auto& child : scenery->children()) {
                std::string kind = child->name();
                kind.erase(kind.find_last_not_of("0123456789") + 1);
                const glm::vec3 p = child->LocalPosition();
                pieces.emplace_back(kind, int(p.x), int(p.y), int(p.z));
            }
        }
        engine::Destroy(mission);
        RunFrames(1);
        return pieces;
    }
};

// Every shipped place is dressed: a kit that left a place bare (every piece refused by the lanes
// or by what is authored there) would show here before it shows in a window.
TEST_F(PlaceDressingTest, EveryShippedMissionHasAPlaceOfItsKit) {
    const auto catalog = MissionCatalog::Shipped();
    for (const MissionEntry& entry : catalog->missions) {
        SCOPED_TRACE("mission " + std::to_string(entry.number));
        ASSERT_TRUE(entry.scenery.has_value());
        EXPECT_GT(Build(entry, 3).size(), 20u);
    }
}

// Quality 0 leaves out part of the middle ground, and nothing of the post's surroundings or of
// the ground around the targets.
TEST_F(PlaceDressingTest, QualityZeroThinsOnlyTheMiddleGround) {
    const auto catalog = MissionCatalog::Shipped();
    for (int index : {0, 8, 15}) {
        const MissionEntry& entry = catalog->missions[size_t(index)];
        SCOPED_TRACE("mission " + std::to_string(entry.number));
        const std::vector<Piece> full = Build(entry, 3);
        const std::vector<Piece> thin = Build(entry, 0);
        EXPECT_LT(thin.size(), full.size());
        glm::vec3 focus(0.0f);
        int people = 0;
        for (const CharacterEntry& c : entry.characters) {
            if (!c.ride) {
                focus += glm::vec3(c.at.x, 0, c.at.z);
                ++people;
            }
        }
        focus /= float(people);
        const std::set<Piece> kept(thin.begin(), thin.end());
        for (const Piece& piece : full) {
            const glm::vec2 at(float(std::get<1>(piece)), float(std::get<3>(piece)));
            const glm::vec2 post(entry.player.position.x, entry.player.position.z);
            const bool mustStay =
                glm::length(at - post) < 20.0f || glm::length(at - glm::vec2(focus.x, focus.z)) < 30.0f;
            if (mustStay) {
                EXPECT_TRUE(kept.count(piece)) << std::get<0>(piece) << " at " << at.x << "," << at.y;
            }
        }
    }
    engine::Device::Current().SetQualityLevel(3);
}

// The place a briefing names shows the landmark it names, whatever the rest of the kit puts round it.
TEST_F(PlaceDressingTest, EachNamedPlaceShowsItsLandmark) {
    const auto catalog = MissionCatalog::Shipped();
    const struct {
        int mission;
        std::vector<std::string> landmarks;
    } places[] = {
        {4, {"TerraceUmbrella", "CafeSign"}},
        {5, {"HotelCanopy", "HotelRoofSign", "HotelBlade", "RedCarpet"}},
        {6, {"BankColumn", "BankPortico", "BankRoof"}},
        {8, {"BusBays", "BayPost", "BayBus", "BayLines"}},
        {11, {"EmbassyGate", "EmbassyFlag", "GuardPost", "EmbassyLawn"}},
        {12, {"BarSign"}},
        {18, {"HotelCanopy", "HotelRoofSign"}},
        {19, {"PadCircle"}},
    };
    for (const auto& place : places) {
        SCOPED_TRACE("mission " + std::to_string(place.mission));
        std::set<std::string> kinds;
        for (const Piece& piece : Build(catalog->missions[size_t(place.mission - 1)], 0)) {
            kinds.insert(std::get<0>(piece));
        }
        for (const std::string& landmark : place.landmarks) {
            EXPECT_TRUE(kinds.count(landmark)) << landmark;
        }
    }
}

// A landmark piece that would stand between the post and anyone on his way is left out, the rest
// of the landmark stays.
TEST(Landmarks, LeaveOutAPieceThatWouldHideSomeone) {
    MissionEntry entry;
    entry.player.position = {0, 14, 0};
    PropEntry terminal;
    terminal.name = "Terminal";
    terminal.at = {0, 0, -190};
    terminal.size = glm::vec3(50, 10, 12);
    entry.environment.props.push_back(terminal);
    const auto count = [&](const char* name) {
        int n = 0;
        for (const content::LandmarkPiece& piece : content::Landmarks::For(SceneryKit::BusStation, entry)) {
            n += piece.name == name;
        }
        return n;
    };
    const int buses = count("BayBus");
    ASSERT_GT(buses, 3);
    // A traveller walking just in front of the middle bays, where the buses wait nose-in.
    CharacterEntry walker;
    walker.role = MissionRole::Bystander;
    walker.at = {-6, 0, -175};
    walker.route = RouteEntry{};
    walker.route->points = {{{-6, 0, -175}}, {{6, 0, -175}}};
    entry.characters.push_back(walker);
    EXPECT_LT(count("BayBus"), buses);
    EXPECT_EQ(count("BusBays"), 1) << "the roof stands above his line";
    EXPECT_EQ(count("BayLines"), 1) << "the painted lines lie flat";
    EXPECT_TRUE(content::Landmarks::For(SceneryKit::Street, entry).empty());
}

}  // namespace
