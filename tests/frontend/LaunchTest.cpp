#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/LocalClock.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "profile/GameData.h"
#include "support/RealGameFixture.h"

namespace {

namespace fs = std::filesystem;

// The real game, launched more than once on one profile folder, as a player
// returning to it would. Each launch runs an automation script to its end.
class LaunchTest : public testing_support::RealGameFixture {
  protected:
    LaunchTest() : RealGameFixture("sniper-launch") {}
    void SetUp() override {
        RealGameFixture::SetUp();
        if (!Ready()) {
            return;
        }
        fs::create_directories(work_ / "profile");
    }

    // Runs the game on the shared profile; returns its exit status.
    int Launch(const std::string& script, const std::string& environment = "") {
        const fs::path file = work_ / ("launch" + std::to_string(++launches_) + ".txt");
        std::ofstream(file) << script;
        return LaunchFile(file, environment);
    }
    int LaunchFile(const fs::path& file, const std::string& environment = "") {
        const std::string command = environment + " '" + binary_ +
                                    "' --headless --log-level warning --profile '" +
                                    (work_ / "profile").string() + "' --script '" + file.string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The profile as the last launch left it.
    engine::SqlitePreferenceStore Profile() const {
        return engine::SqlitePreferenceStore(engine::PreferenceStore::ProfilePathIn(work_ / "profile"));
    }
    // A copy of the game's data in which the game-services sign-in fails.
    std::string OfflineDataDirectory() {
        const fs::path data = work_ / "data";
        fs::copy(GameData::DataDirectory(), data, fs::copy_options::recursive);
        std::ifstream in(data / "services.json");
        nlohmann::json services = nlohmann::json::parse(in);
        in.close();
        services["localBackend"]["signInSucceeds"] = false;
        std::ofstream(data / "services.json") << services.dump(2);
        return "SNIPER_DATA_DIR='" + data.string() + "'";
    }

    int launches_ = 0;
};

TEST_F(LaunchTest, SecondLaunchKeepsTheProfileAndOnlyResetsNext) {
    ASSERT_EQ(Launch("wait 3.5\nexpect scene Menus\nset-pref int Cash 250\nset-pref int Quality 5\n"
                     "set-pref int Next 3\nset-pref string PlayerName Ada\nset-pref int IsPlayerNameSet 3\n"),
              0);
    EXPECT_EQ(
        Launch("expect pref FirstRun 3\nexpect pref Cash 250\nexpect pref Quality 5\nexpect pref Next 0\n"
               "expect pref PlayerName \"Ada\"\nexpect pref UnlockPlayer0 3\n"
               "wait 3.5\nexpect active Canvas/MainMenu\nexpect inactive Canvas/LevelSelection\n"
               "expect text Canvas/MainMenu/TopBar/Wallet/Cash \"250\"\n"
               "expect text Canvas/MainMenu/TopBar/Name/Text \"Ada\"\n"),
        0);
}

TEST_F(LaunchTest, TimeAwayIsCreditedByWholeHoursOnTheNextLaunch) {
    struct Case {
        int minutesAway;
        int energyAfter;
        bool refillTimeMoves;
    };
    for (const Case& c : {Case{61, 8, true}, Case{59, 7, false}}) {
        SCOPED_TRACE(std::to_string(c.minutesAway) + " minutes away");
        fs::remove_all(work_ / "profile");
        fs::create_directories(work_ / "profile");
        // The first launch leaves the menu with energy 7 last refilled that long ago,
        // and quits before the refill test can run.
        const uint64_t leftAt = engine::SystemLocalClock().NowTicks() -
                                static_cast<uint64_t>(c.minutesAway) * engine::LocalClock::kTicksPerMinute;
        const std::string left = std::to_string(leftAt);
        ASSERT_EQ(
            Launch("wait 3.5\nexpect scene Menus\nset-pref int Energy 7\nset-pref string LastChestOpen " +
                   left + "\n"),
            0);

        const uint64_t before = engine::SystemLocalClock().NowTicks();
        EXPECT_EQ(Launch("expect scene Startup\nexpect pref Energy " + std::to_string(c.energyAfter) + "\n"),
                  0);
        const uint64_t after = engine::SystemLocalClock().NowTicks();

        engine::SqlitePreferenceStore profile = Profile();
        EXPECT_EQ(profile.GetInt("Energy"), c.energyAfter);
        const std::string stored = profile.GetString("LastChestOpen");
        if (c.refillTimeMoves) {
            const uint64_t movedTo = std::stoull(stored);
            EXPECT_GE(movedTo, before);
            EXPECT_LE(movedTo, after);
        } else {
            EXPECT_EQ(stored, left);
        }
    }
}

TEST_F(LaunchTest, OfflineFreshInstallAsksForANameUntilOneIsChosen) {
    const std::string offline = OfflineDataDirectory();
    EXPECT_EQ(
        LaunchFile(fs::path(SNIPER_SOURCE_DIR) / "tests/frontend/launch/offline_fresh_install.txt", offline),
        0);
}

// A first launch killed at any moment of its first second, the first-run write included, must not
// leave a profile that locks the game: the next launch finds mission 1 open, the view turning and
// the starting cash paid once. The moments are spread evenly; the check holds at every one of them.
TEST_F(LaunchTest, AFirstLaunchKilledAtAnyMomentLeavesAPlayableProfile) {
    const std::string checks =
        "expect pref FirstRun 3\nexpect pref LevelsOfStory_One 1\nexpect pref Sensitivity 5\n"
        "expect pref Cash 100\nexpect pref UnlockPlayer0 3\nexpect pref Energy 10\n";
    for (int moment = 0; moment < 25; ++moment) {
        const int milliseconds = moment * 40;
        SCOPED_TRACE("killed after " + std::to_string(milliseconds) + " ms");
        fs::remove_all(work_ / "profile");
        fs::create_directories(work_ / "profile");
        const pid_t game = ::fork();
        ASSERT_GE(game, 0);
        if (game == 0) {
            const std::string profile = (work_ / "profile").string();
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
            ::execl(binary_.c_str(), binary_.c_str(), "--headless", "--profile", profile.c_str(), "--seconds",
                    "5", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        ::kill(game, SIGKILL);
        ::waitpid(game, nullptr, 0);
        EXPECT_EQ(Launch(checks), 0);
        EXPECT_TRUE(Profile().setAsidePath().empty());
    }
}

}  // namespace
