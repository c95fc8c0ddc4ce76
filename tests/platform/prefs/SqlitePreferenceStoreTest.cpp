#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "TempDirectory.h"
#include "platform/core/Log.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

using engine::Log;
using engine::SqlitePreferenceStore;
using testing_support::TempDirectory;

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes, std::streamoff at = 0) {
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) {
        out.open(path, std::ios::binary | std::ios::out);
    }
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

bool LoggedWarningMentioning(const std::string& part) {
    for (const Log::Line& line : Log::Lines()) {
        if (line.level == Log::Level::Warning && line.text.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class SqlitePreferenceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetPrinting(false);
        Log::Clear();
    }
    void TearDown() override { Log::SetPrinting(true); }
    TempDirectory dir;
    std::filesystem::path path = dir / "profile.db";
};

TEST_F(SqlitePreferenceStoreTest, MakesItsFolderAndFile) {
    const auto nested = dir / "a" / "b" / "profile.db";
    {
        SqlitePreferenceStore store(nested);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("Cash", 1);
    }
    EXPECT_TRUE(std::filesystem::exists(nested));
    EXPECT_EQ(SqlitePreferenceStore(nested).GetInt("Cash"), 1);
}

TEST_F(SqlitePreferenceStoreTest, FileOfRandomBytesIsKeptAsideAndAFreshProfileStarts) {
    const std::string garbage = RandomBytes(8192, 11);
    WriteBytes(path, garbage);
    {
        SqlitePreferenceStore store(path);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_EQ(store.setAsidePath(), dir / "profile.db.corrupt-1");
        store.SetInt("FirstRun", 3);
    }
    EXPECT_EQ(ReadBytes(dir / "profile.db.corrupt-1"), garbage) << "the bad file is kept as it was";
    EXPECT_TRUE(LoggedWarningMentioning("profile.db.corrupt-1"));
    SqlitePreferenceStore reopened(path);
    EXPECT_TRUE(reopened.setAsidePath().empty());
    EXPECT_EQ(reopened.GetInt("FirstRun"), 3) << "the fresh profile is a working one";
}

TEST_F(SqlitePreferenceStoreTest, EachDamagedFileGetsItsOwnPlaceBesideTheProfile) {
    WriteBytes(path, RandomBytes(4096, 1));
    { SqlitePreferenceStore first(path); }
    std::filesystem::remove(path);
    WriteBytes(path, RandomBytes(4096, 2));
    SqlitePreferenceStore second(path);
    EXPECT_EQ(second.setAsidePath(), dir / "profile.db.corrupt-2");
    EXPECT_EQ(ReadBytes(dir / "profile.db.corrupt-1"), RandomBytes(4096, 1));
}

TEST_F(SqlitePreferenceStoreTest, FileThatFailsItsIntegrityCheckIsKeptAside) {
    {
        SqlitePreferenceStore store(path);
        for (int i = 0; i < 1000; ++i) {
            store.SetString("Key" + std::to_string(i), std::string(40, 'v'));
        }
    }
    // Keep the header (a readable database) and wreck the pages behind it.
    const auto size = std::filesystem::file_size(path);
    ASSERT_GT(size, 3 * 4096u);
    WriteBytes(path, RandomBytes(static_cast<size_t>(size) - 2 * 4096, 5), 2 * 4096);
    SqlitePreferenceStore store(path);
    EXPECT_FALSE(store.setAsidePath().empty());
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_TRUE(LoggedWarningMentioning("damaged"));
    EXPECT_TRUE(std::filesystem::exists(store.setAsidePath()));
}

TEST_F(SqlitePreferenceStoreTest, UnusablePlaceKeepsTheGameRunningInMemory) {
    // A folder where the file should be: it can be neither opened nor moved aside as a file.
    std::filesystem::create_directories(path / "in-the-way");
    SqlitePreferenceStore store(path);
    store.SetInt("Cash", 5);
    EXPECT_EQ(store.GetInt("Cash"), 5);
    EXPECT_TRUE(std::filesystem::exists(path / "in-the-way")) << "a folder is not ours to move";
}

// The child writes increasing values and reports each write that returned;
// it is killed at a random moment. Every reopen must be clean and hold the
// last reported value or a later one.
TEST_F(SqlitePreferenceStoreTest, WriteThatReturnedSurvivesTheProcessBeingKilled) {
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMs(0, 30);
    int lastReported = 0;
    int roundsThatWrote = 0;
    int before = 0;
    for (int round = 0; round < 20; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SqlitePreferenceStore store(path);
            const int ready = -1;
            if (::write(fds[1], &ready, sizeof ready) != sizeof ready) {
                ::_exit(2);
            }
            for (int value = store.GetInt("Counter") + 1;; ++value) {
                store.SetInt("Counter", value);
                store.SetString("CounterText", std::to_string(value));
                if (::write(fds[1], &value, sizeof value) != sizeof value) {
                    ::_exit(2);
                }
            }
        }
        ::close(fds[1]);
        // Kill at a random moment of the writing, not of the start-up.
        int ready = 0;
        ASSERT_EQ(::read(fds[0], &ready, sizeof ready), static_cast<ssize_t>(sizeof ready));
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer ended on its own";

        int reported = 0;
        int value = 0;
        while (::read(fds[0], &value, sizeof value) == sizeof value) {
            reported = value;
        }
        ::close(fds[0]);

        roundsThatWrote += reported > lastReported ? 1 : 0;
        lastReported = std::max(lastReported, reported);
        SqlitePreferenceStore reopened(path);
        EXPECT_TRUE(reopened.setAsidePath().empty()) << "round " << round << ": the file was damaged";
        // A child killed before its first write leaves the previous value.
        const int floor = std::max(reported, before);
        const int stored = reopened.GetInt("Counter");
        EXPECT_GE(stored, floor) << "round " << round << " lost a write that had returned";
        EXPECT_LE(stored, floor + 1) << "round " << round << ": at most the write in flight is extra";
        EXPECT_GE(std::stoi(reopened.GetString("CounterText", "0")), reported) << "round " << round;
        before = stored;
    }
    // Otherwise the kills all landed before the first write and proved nothing.
    EXPECT_GE(roundsThatWrote, 10) << "last value " << lastReported;
}

}  // namespace
