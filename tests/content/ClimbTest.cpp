// The climb: every mission played by a player who has read the briefing and turns the view only
// by sweeps at a thumb's pace (no flick onto the target), against the time the rules leave him:
// how long a player who never fires has before the mission fails (the clock, an officer's bar,
// a target reaching his car or gate). What is left over is the margin a real player has to find
// each target; it is kept wide at the start and narrows slowly toward the end of the story.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "missions/MissionCatalog.h"
#include "support/RealGameFixture.h"

namespace {

namespace fs = std::filesystem;

// The thumb's pace: the picture moves under the finger by at most half its height a second.
constexpr const char* kSweepSpeed = "0.5";

// The seconds each target must leave a player beyond what the sweeping player needs: wide in the
// first mission, narrowing steadily to the last.
double FloorPerTarget(int mission, int missions) {
    return 20.0 - 10.0 * double(mission - 1) / double(std::max(missions - 1, 1));
}

std::string Read(const fs::path& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// The mission's own win script with every flick onto a target made a sweep, and the play screen
// recorded the moment the mission is won.
std::string SweepingScript(const std::string& win) {
    std::istringstream lines(win);
    std::string out, line;
    bool dumped = false;
    while (std::getline(lines, line)) {
        if (line.rfind("aim ", 0) == 0) {
            const size_t path = line.find(' ', 4);
            line = "sweep " + line.substr(4, path - 4) + " " + kSweepSpeed +
                   (path == std::string::npos ? "" : line.substr(path));
        }
        if (!dumped && line.rfind("expect active Canvas/LevelCompleted", 0) == 0) {
            out += "dump\n";
            dumped = true;
        }
        out += line + "\n";
    }
    return out;
}

// Seconds left on the play screen's clock in a dump ("Time \"01:12\""); -1 when it is not there.
int SecondsLeft(const std::string& dump) {
    std::smatch found;
    if (!std::regex_search(dump, found, std::regex(R"re(\bTime "(\d+):(\d\d)")re"))) {
        return -1;
    }
    return std::stoi(found[1]) * 60 + std::stoi(found[2]);
}

class Climb : public testing_support::RealGameFixture, public ::testing::WithParamInterface<int> {
  protected:
    Climb() : RealGameFixture("sniper-climb") {}

    // Runs a script headless on a fresh profile; returns the exit status, the output in `out`.
    int Run(const std::string& name, const std::string& script, std::string& out) {
        std::ofstream(work_ / (name + ".txt")) << script;
        const std::string command = "'" + binary_ + "' --headless --profile '" + (work_ / name).string() +
                                    "' --script '" + (work_ / (name + ".txt")).string() + "' > '" +
                                    (work_ / (name + ".out")).string() + "' 2> '" +
                                    (work_ / (name + ".err")).string() + "'";
        const int status = std::system(command.c_str());
        out = Read(work_ / (name + ".out"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_P(Climb, EveryMissionLeavesAFirstTryPlayerTimeToFindEachTarget) {
    const auto catalog = MissionCatalog::Shipped();
    const int number = GetParam();
    ASSERT_LE(size_t(number), catalog->missions.size());
    const MissionEntry& entry = catalog->missions[size_t(number - 1)];
    const int limit = int(entry.minutes * 60.0f + entry.seconds);
    int targets = 0;
    for (const CharacterEntry& character : entry.characters) {
        targets += character.role == MissionRole::Target || character.role == MissionRole::Gunman;
    }

    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "m%02d_win_", number);
    fs::path win;
    for (const auto& file : fs::directory_iterator(fs::path(SNIPER_SOURCE_DIR) / "tests" / "e2e")) {
        const std::string name = file.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.find("after_a_miss") == std::string::npos) {
            win = file.path();
        }
    }
    ASSERT_FALSE(win.empty()) << "mission " << number << " has no win script";
    const std::string sweeping = SweepingScript(Read(win));
    ASSERT_EQ(sweeping.find("\naim "), std::string::npos);

    std::string won, idle;
    ASSERT_EQ(Run("sweep", sweeping, won), 0)
        << "the sweeping player loses mission " << number << "; see " << work_;
    const std::string n = std::to_string(number);
    ASSERT_EQ(Run("idle",
                  "wait 4\nset-pref int Map 1\nset-pref int CurrentLevelOfStoryOne " +
                      std::to_string(number - 1) + "\nset-pref int LevelsOfStory_One " + n +
                      "\nload StoryOne_Levels\nwait 3\nclick \"OK\"\nwait " + std::to_string(limit + 3) +
                      "\nexpect active Canvas/LevelFailed\ndump\n",
                  idle),
              0)
        << "a player who never fires must lose mission " << number << "; see " << work_;
    const int leftWon = SecondsLeft(won), leftIdle = SecondsLeft(idle);
    ASSERT_GE(leftWon, 0) << "see " << work_;
    ASSERT_GE(leftIdle, 0) << "see " << work_;
    const int needed = limit - leftWon, deadline = limit - leftIdle, margin = deadline - needed;
    const double perTarget = double(margin) / double(std::max(targets, 1));
    // One row of the table in docs/climb.md.
    std::printf("| %d | %s | %d | %d | %d | %d | %d | %.1f |\n", number, entry.place.c_str(), limit, deadline,
                targets, needed, margin, perTarget);
    EXPECT_GE(perTarget, FloorPerTarget(number, int(catalog->missions.size())))
        << "mission " << number << " leaves " << margin << " s over " << targets << " targets";
}

INSTANTIATE_TEST_SUITE_P(Story, Climb, ::testing::Range(1, 21));

}  // namespace
