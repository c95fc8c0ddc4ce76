#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/SqlitePreferenceStore.h"

#include "support/RealGameFixture.h"

// The real game, headless, killed or stalled while its profile is being written: a win's progress
// and pay are found together or not at all wherever the kill lands, and changes the disk held
// back reach it by themselves.
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Mission 1 won with a head shot on no cash, the run ending soon after the win.
const char* kWinMissionOne = R"(wait 4
set-pref int Map 1
set-pref int CurrentLevelOfStoryOne 0
set-pref int LevelsOfStory_One 1
set-pref int Cash 0
load StoryOne_Levels
wait 3
click "OK"
press "Left Shift"
wait 1.6
aim Levels/Mission1/Characters/Target/Hips/Spine/Head 0.0
press Fire1
frames 2
release Fire1
release "Left Shift"
wait 7.5
expect active Canvas/LevelCompleted
expect pref Cash 200
expect pref LevelsOfStory_One 2
)";

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

class ProfileUnderFire : public testing_support::RealGameFixture {
  protected:
    ProfileUnderFire() : RealGameFixture("sniper-under-fire") {}

    fs::path Script(const std::string& name, const std::string& text) {
        const fs::path path = work_ / name;
        std::ofstream(path) << text;
        return path;
    }

    // The game's command line; leak checks are off, as they cannot run under a tracer.
    std::string Game(const fs::path& profile, const fs::path& script) const {
        return "env ASAN_OPTIONS=detect_leaks=0 " + Quoted(binary_) +
               " --headless --log-level warning --profile " + Quoted(profile) + " --script " + Quoted(script);
    }
};

int ShellStatus(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Every write call of a whole winning run, the completion's among them, is in turn the one the
// process is killed at (the tracer sends SIGKILL as that call is made). Whatever the kill
// interrupted, the profile opens sound and holds the next mission exactly when it holds the pay.
TEST_F(ProfileUnderFire, AKillAtAnyWriteOfAWinLeavesItsProgressAndPayTogetherOrNeither) {
    if (ShellStatus("command -v strace > /dev/null") != 0) {
        GTEST_SKIP() << "strace is not installed (scripts/install-deps installs it)";
    }
    const fs::path script = Script("win.txt", kWinMissionOne);
    const fs::path trace = work_ / "trace.txt";
    ASSERT_EQ(ShellStatus("strace -f -qq -o " + Quoted(trace) + " -e trace=pwrite64 " +
                          Game(work_ / "calibration", script) + " > /dev/null 2>&1"),
              0)
        << "the untouched run must win";
    std::ifstream traced(trace);
    int writes = 0;
    for (std::string line; std::getline(traced, line);) {
        writes += line.find("pwrite64(") != std::string::npos ? 1 : 0;
    }
    ASSERT_GT(writes, 0);

    struct Trial {
        int call = 0;
        int status = 0;
        fs::path profile;
    };
    std::vector<Trial> trials;
    for (int call = 1; call <= writes; ++call) {
        trials.push_back(Trial{call, 0, work_ / ("kill-" + std::to_string(call))});
    }
    // A few at a time: each is a whole run of the game.
    constexpr size_t kAtOnce = 4;
    for (size_t first = 0; first < trials.size(); first += kAtOnce) {
        std::vector<std::future<int>> running;
        for (size_t i = first; i < std::min(first + kAtOnce, trials.size()); ++i) {
            running.push_back(std::async(std::launch::async, [&, i] {
                return ShellStatus(
                    "strace -f -qq -o /dev/null -e trace=pwrite64 -e inject=pwrite64:signal=KILL:when=" +
                    std::to_string(trials[i].call) + " " + Game(trials[i].profile, script) +
                    " > /dev/null 2>&1");
            }));
        }
        for (size_t i = first; i < first + running.size(); ++i) {
            trials[i].status = running[i - first].get();
        }
    }

    int killedBeforeTheWin = 0;
    int killedAfterIt = 0;
    for (const Trial& trial : trials) {
        SCOPED_TRACE("killed at write call " + std::to_string(trial.call));
        const engine::SqlitePreferenceStore profile(trial.profile / "profile.db");
        EXPECT_TRUE(profile.setAsidePath().empty()) << "the kill damaged the profile";
        const bool progressed = profile.GetInt("LevelsOfStory_One") == 2;
        const bool paid = profile.GetInt("Cash") == 200;
        EXPECT_EQ(progressed, paid) << "mission 2 open: " << progressed << ", the 200 paid: " << paid;
        if (trial.status != 0) {
            (progressed ? killedAfterIt : killedBeforeTheWin) += 1;
        }
    }
    EXPECT_GT(killedBeforeTheWin, 0);
    EXPECT_GT(killedAfterIt, 0) << "no kill landed after the win's write";
}

// A game started while another program holds the profile's write lock plays on what the file
// holds and keeps the session's change in memory. Once the lock is let go the change reaches the
// file by itself, with no later change to carry it, while the game idles on a menu.
TEST_F(ProfileUnderFire, AChangeTheProfileHeldBackReachesItByItselfOnceItCanBeWritten) {
    const fs::path profile = work_ / "profile";
    ASSERT_EQ(ShellStatus(Game(profile, Script("first.txt", "wait 1\n")) + " > /dev/null 2>&1"), 0);
    const fs::path file = profile / "profile.db";

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    const fs::path errors = work_ / "stderr.txt";
    const std::string command = "exec " +
                                Game(profile, Script("idle.txt", "set-pref int Cash 300\nwait 100000\n")) +
                                " > /dev/null 2> " + Quoted(errors);
    const pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto readErrors = [&] {
        std::stringstream text;
        text << std::ifstream(errors).rdbuf();
        return text.str();
    };
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (readErrors().find("written as soon as the disk") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(50ms);
    }
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    int stored = -1;
    while (std::chrono::steady_clock::now() < deadline) {
        sqlite3* reader = nullptr;
        sqlite3_stmt* read = nullptr;
        if (sqlite3_open_v2(file.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(reader, "SELECT value FROM prefs WHERE key = 'Cash'", -1, &read, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(read) == SQLITE_ROW) {
            stored = sqlite3_column_int(read, 0);
        }
        sqlite3_finalize(read);
        sqlite3_close(reader);
        if (stored == 300) {
            break;
        }
        std::this_thread::sleep_for(100ms);
    }
    int status = 0;
    const bool stillRunning = ::waitpid(game, &status, WNOHANG) == 0;
    ::kill(game, SIGKILL);
    ::waitpid(game, &status, 0);
    EXPECT_NE(readErrors().find("written as soon as the disk"), std::string::npos)
        << "the lock was never met";
    EXPECT_TRUE(stillRunning) << "the game ended on its own: " << readErrors();
    EXPECT_EQ(stored, 300) << "the held change never reached the file while the game ran";
}

}  // namespace
