#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Two real copies of the game started on one profile folder, both out to win mission 1.
namespace {

namespace fs = std::filesystem;

// Mission 1 won with a head shot, on whatever cash the profile holds; checks the reward landed.
std::string WinMissionOne(int cashAfter) {
    return "wait 4\nset-pref int Map 1\nset-pref int CurrentLevelOfStoryOne 0\nload StoryOne_Levels\nwait 3\n"
           "click \"OK\"\npress \"Left Shift\"\nwait 1.6\naim "
           "Levels/Mission1/Characters/Target/Hips/Spine/Head 0.0\n"
           "press Fire1\nframes 2\nrelease Fire1\nrelease \"Left Shift\"\nwait 7.5\n"
           "expect active Canvas/LevelCompleted\nexpect pref Cash " +
           std::to_string(cashAfter) + "\n";
}

// One copy of the game, its output read as it comes so it never blocks on a full pipe.
class Copy {
  public:
    Copy(const std::string& binary, const fs::path& profile, const fs::path& script, const fs::path& errors) {
        int out[2];
        EXPECT_EQ(::pipe(out), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(err, STDERR_FILENO);
            ::close(out[0]);
            ::execl(binary.c_str(), binary.c_str(), "--headless", "--log-level", "warning", "--profile",
                    profile.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        reader_ = std::thread([this, fd = out[0]] {
            char buffer[4096];
            ssize_t n;
            while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
                if (!spoke_) {
                    spoke_ = true;
                    firstOutput_.set_value();
                }
            }
            if (!spoke_) {
                firstOutput_.set_value();
            }
            ::close(fd);
        });
    }
    ~Copy() {
        if (reader_.joinable()) {
            Wait();
        }
    }
    pid_t pid() const { return pid_; }
    // Returns once the copy has written something: it is past its start-up and holds the profile.
    void WaitUntilItSpeaks() { firstOutput_.get_future().wait(); }
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        reader_.join();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    bool spoke_ = false;
    std::promise<void> firstOutput_;
    std::thread reader_;
};

std::string ReadText(const fs::path& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

class TwoCopies : public testing_support::RealGameFixture {
  protected:
    TwoCopies() : RealGameFixture("sniper-two-copies") {}
};

TEST_F(TwoCopies, TheSecondCopyOnAProfileInUseRefusesAndNoRewardIsLost) {
    const std::string& binary = binary_;
    const fs::path& work = work_;
    const fs::path profile = work / "profile";
    const auto script = [&](const std::string& name, const std::string& text) {
        std::ofstream(work / name) << text;
        return work / name;
    };
    // A fresh profile starts with 100; each win pays 200.
    const fs::path first = script("first.txt", "dump\n" + WinMissionOne(300));
    const fs::path second = script("second.txt", WinMissionOne(300));

    Copy running(binary, profile, first, work / "first.err");
    running.WaitUntilItSpeaks();
    // Held still, so the second copy is tried while the first surely runs, however fast the machine.
    ASSERT_EQ(::kill(running.pid(), SIGSTOP), 0);
    Copy refused(binary, profile, second, work / "second.err");
    EXPECT_EQ(refused.Wait(), 1);
    const std::string said = ReadText(work / "second.err");
    EXPECT_NE(said.find("another copy of the game (process " + std::to_string(running.pid()) +
                        ") is using the profile in " + profile.string()),
              std::string::npos)
        << said;
    ASSERT_EQ(::kill(running.pid(), SIGCONT), 0);
    EXPECT_EQ(running.Wait(), 0) << ReadText(work / "first.err");

    // Once the first has ended the profile is free, and the second win adds to the first.
    const fs::path again = script("again.txt", WinMissionOne(500));
    Copy later(binary, profile, again, work / "again.err");
    EXPECT_EQ(later.Wait(), 0) << ReadText(work / "again.err");
    EXPECT_EQ(engine::SqlitePreferenceStore(profile / "profile.db").GetInt("Cash"), 500);
}

}  // namespace
