/*
 * Checks how the profile decides which mission object is active when the gameplay scene opens, and
 * what follows from that choice. Each test sets the mission list and profile first, then opens the
 * fixture's scene, and only then looks at nodes, events and log lines. A valid choice must leave
 * one mission active with its briefing up, while an invalid one must leave none active and report
 * nothing.
 */
#include "mission/LevelLoader.h"

#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "platform/core/Log.h"
#include "profile/PlayerPrefsManager.h"

namespace mission_test {
namespace {

class LevelLoaderTest : public MissionFixture {
  protected:
    // Returns the zero-based index of the active mission, or -1 if there is none. It scans the
    // whole list instead of stopping at the first hit, so a second active mission is caught too.
    int ActiveMission() {
        int active = -1;
        for (size_t i = 0; i < missions.size(); ++i) {
            if (Shown("Levels/Mission" + std::to_string(i + 1))) {
                EXPECT_EQ(active, -1) << "more than one mission active";
                active = static_cast<int>(i);
            }
        }
        return active;
    }
};

struct SelectionCase {
    const char* name;
    int map;
    int storyOne;
    int storyTwo;
    int expectedActive;  // -1: none, no start event, no briefing
};

TEST_F(LevelLoaderTest, ActivatesOnlyTheSelectedMissionAndReportsItsStoryOneNumber) {
    const SelectionCase cases[] = {
        {"story one", 1, 4, 0, 4},
        {"story two plays the last mission whatever its own index", 2, 1, 3, 5},
        {"profile index past the list", 1, 6, 0, -1},
        {"negative profile index", 1, -1, 0, -1},
        {"no story selected", 0, 2, 0, -1},
    };
    // Six missions make 5 the last valid index and 6 the first one past the end.
    missions.assign(6, MissionSpec{});
    InstallReporter();
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Events and log lines pile up across cases, so both are emptied before each scene is
        // opened.
        analytics->events.clear();
        engine::Log::Clear();
        PlayerPrefsManager::SetSMap(c.map);
        PlayerPrefsManager::SetCurrentLevelOfStoryOne(c.storyOne);
        PlayerPrefsManager::SetCurrentLevelOfStoryTwo(c.storyTwo);
        OpenGameplay();
        EXPECT_EQ(ActiveMission(), c.expectedActive);
        if (c.expectedActive < 0) {
            EXPECT_TRUE(analytics->events.empty());
            EXPECT_FALSE(Shown("Mission/Briefing"));
            continue;
        }
        ASSERT_EQ(analytics->events.size(), 1u);
        EXPECT_EQ(analytics->events[0].name, "level_start");
        // The number comes from the story one index even when story two is played: the second case
        // activates index 5 but reports "2", from storyOne 1.
        EXPECT_EQ(analytics->events[0].parameters.at("level_index"), std::to_string(c.storyOne + 1));
        EXPECT_TRUE(engine::Log::Contains("mission " + std::to_string(c.storyOne + 1) + " started"));
        for (const engine::Log::Line& line : engine::Log::Lines()) {
            EXPECT_EQ(line.level, engine::Log::Level::Info) << "a mission start warns of nothing: " << line.text;
        }
        EXPECT_TRUE(Shown("Mission/Briefing"));
    }
}

TEST_F(LevelLoaderTest, WithoutAReporterTheMissionStillStarts) {
    OpenMission(1);
    EXPECT_EQ(ActiveMission(), 1);
    EXPECT_TRUE(Shown("Mission/Briefing"));
}

TEST_F(LevelLoaderTest, DescriptorHandsItsRewardAndLimitToTheManager) {
    missions[0] = MissionSpec{false, 2.0f, 30.0f, 250};
    OpenMission(0);
    EXPECT_EQ(manager().levelCash, 250);
    EXPECT_FALSE(manager().useTimeLimit);
    EXPECT_EQ(manager().minutes, 2.0f);  // passed on even without a limit
    EXPECT_EQ(manager().seconds, 30.0f);
    EXPECT_EQ(manager().currentPlayer.get(), engine::FindNode("Levels/Mission1/Player"));
}

}  // namespace
}  // namespace mission_test
