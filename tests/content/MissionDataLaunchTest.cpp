/*
 * Launches the real game binary on a private copy of its data folder and checks that it starts
 * with the data intact and exits with status 1 once one JSON file has been spoiled. Each refusal
 * test reads a file from the copy, changes one thing, writes it back and only then launches,
 * matching both the exit status and the text on stderr.
 */
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "profile/GameData.h"
#include "support/RealGameFixture.h"

namespace {

namespace fs = std::filesystem;

// The real game refuses, before any scene, a data folder whose missions cannot be played, and
// says which file, which mission and why.
class MissionDataLaunch : public testing_support::RealGameFixture {
  protected:
    MissionDataLaunch() : RealGameFixture("sniper-missiondata") {}
    void SetUp() override {
        RealGameFixture::SetUp();
        if (!Ready()) {
            return;
        }
        // Tests overwrite files in this copy, so the source data folder stays as it was.
        fs::copy(GameData::DataDirectory(), work_ / "data", fs::copy_options::recursive);
    }

    nlohmann::json Read(const std::string& file) {
        return nlohmann::json::parse(std::ifstream(work_ / "data" / file));
    }
    void Write(const std::string& file, const nlohmann::json& data) {
        // The temporary stream closes at the end of the statement, so the whole file is on disk
        // before a launch reads it.
        std::ofstream(work_ / "data" / file) << data.dump(1);
    }
    // Runs the game on the copied data; returns the exit status and what it wrote to stderr.
    std::pair<int, std::string> Launch() {
        const fs::path script = work_ / "script.txt";
        std::ofstream(script) << "wait 1\n";
        const fs::path errors = work_ / "stderr.txt";
        // The variable set in front of the command applies to this one run, and the quotes keep
        // paths with spaces in one piece.
        const std::string command = "SNIPER_DATA_DIR='" + (work_ / "data").string() + "' '" + binary_ +
                                    "' --headless --profile '" + (work_ / "profile").string() +
                                    "' --script '" + script.string() + "' 2> '" + errors.string() +
                                    "' > /dev/null";
        const int status = std::system(command.c_str());
        std::stringstream text;
        text << std::ifstream(errors).rdbuf();
        // std::system returns a wait status, not the exit code, so it must be unpacked first; -1
        // marks an abnormal end and cannot pass for a refusal's 1.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
    }
};

TEST_F(MissionDataLaunch, TheShippedDataStarts) {
    // Baseline for the refusals below: the unedited copy exits with 0.
    EXPECT_EQ(Launch().first, 0);
}

TEST_F(MissionDataLaunch, AMissionWithoutItsHostageIsRefusedAtStartUp) {
    nlohmann::json missions = Read("missions.json");
    nlohmann::json& characters = missions["missions"][1]["characters"];
    for (auto it = characters.begin(); it != characters.end(); ++it) {
        if (it->value("bind", "") == "hostage") {
            characters.erase(it);
            // Erasing invalidates the iterator, so the loop must stop here.
            break;
        }
    }
    Write("missions.json", missions);
    const auto [status, errors] = Launch();
    EXPECT_EQ(status, 1);
    EXPECT_NE(errors.find("missions.json: missions[1] (mission 2): LevelOne needs \"hostage\""),
              std::string::npos)
        << errors;
}

// Mission 1's walker put in the target's brown jacket: the player could shoot the wrong man.
TEST_F(MissionDataLaunch, ABystanderDressedAsTheTargetIsRefusedAtStartUp) {
    nlohmann::json missions = Read("missions.json");
    for (auto& character : missions["missions"][0]["characters"]) {
        if (character.value("name", "") == "Walker") {
            // Replaces the whole look, dropping any other keys it had.
            character["look"] = {{"coat", "brown"}};
        }
    }
    Write("missions.json", missions);
    const auto [status, errors] = Launch();
    EXPECT_EQ(status, 1);
    EXPECT_NE(
        errors.find("missions.json: mission 1: bystander Walker may wear the colour of Target's brown coat"),
        std::string::npos)
        << errors;
}

TEST_F(MissionDataLaunch, AShortHintTableIsRefusedAtStartUp) {
    nlohmann::json data = Read("gamedata.json");
    // Drops just the last hint, leaving the table one entry short.
    data["levelHints"].erase(data["levelHints"].size() - 1);
    Write("gamedata.json", data);
    const auto [status, errors] = Launch();
    EXPECT_EQ(status, 1);
    EXPECT_NE(errors.find("gamedata.json"), std::string::npos) << errors;
}

}  // namespace
