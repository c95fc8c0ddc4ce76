/*
 * Checks what the score store does when its SQLite file cannot be used as it is. A damaged file is
 * moved aside under a numbered name and a new one takes its place. When the disk or a lock is the
 * trouble, the file is left alone and this run's scores join the stored ones in memory. Stores
 * live in inner scopes or as temporaries, so they are closed before the files are compared.
 */
#include "platform/gameservices/GameServicesStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Log.h"
#include "support/FaultVfs.h"

namespace {

using engine::GameServicesStore;
using testing_support::ArmedFault;
using testing_support::FaultVfs;

// A file that is missing or cannot be opened reads as an empty string.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class GameServicesStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Installed before a store opens its database, so that faults can be armed for it later.
        FaultVfs::Install();
        engine::Log::SetPrinting(false);
        // mkdtemp writes the unique folder name over the X characters, so this must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/sniper-gs-store.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        path = folder / "gameservices.db";
    }
    void TearDown() override {
        engine::Log::SetPrinting(true);
        std::filesystem::remove_all(folder);
    }
    // The store goes out of scope at the end, so the file is closed before a test reads its bytes
    // or opens it again.
    void WriteFourScores() {
        GameServicesStore store(path);
        for (int64_t score : {10, 20, 30, 40}) {
            store.ReportScore("LB", score, 1);
        }
    }
    std::filesystem::path folder;
    std::filesystem::path path;
};

TEST_F(GameServicesStoreTest, EveryDamagedFileIsKeptUnderItsOwnNameWithItsJournal) {
    for (int round = 1; round <= 2; ++round) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the store opens the file.
        std::ofstream(path) << "round " << round << ": bytes that look nothing like a database";
        // SQLite keeps its write-ahead log beside the database under this suffix, so it has to
        // move along with the file it belongs to.
        std::ofstream(folder / "gameservices.db-wal") << "journal " << round;
        GameServicesStore store(path);
        store.ReportScore("LB", 5, 1);
        EXPECT_EQ(store.Scores("LB").size(), 1u);
    }
    const std::string aside = (folder / "gameservices.db.corrupt-").string();
    EXPECT_EQ(ReadBytes(aside + "1"), "round 1: bytes that look nothing like a database");
    EXPECT_EQ(ReadBytes(aside + "1-wal"), "journal 1");
    // The second round must take the next number instead of replacing the first file.
    EXPECT_EQ(ReadBytes(aside + "2"), "round 2: bytes that look nothing like a database");
    EXPECT_EQ(ReadBytes(aside + "2-wal"), "journal 2");
}

// A full disk, a read-only folder or another program's lock is no damage: the file stays as it
// is, its scores stay visible, and this run's go to a copy in memory.
TEST_F(GameServicesStoreTest, TroubleWithTheDiskKeepsTheFileAndItsScores) {
    WriteFourScores();
    const std::string before = ReadBytes(path);
    for (const FaultVfs::Fault fault : {FaultVfs::Fault::DiskFull, FaultVfs::Fault::ReadOnlyFolder}) {
        SCOPED_TRACE(static_cast<int>(fault));
        {
            // Declared before the store and therefore destroyed after it, so the fault is still
            // armed while the store closes.
            ArmedFault armed(fault, "gameservices.db");
            GameServicesStore store(path);
            store.ReportScore("LB", 50, 2);
            EXPECT_EQ(store.Scores("LB").size(), 5u) << "the four kept and this run's";
        }
        // Byte equality shows that neither opening nor closing the store changed the file. It also
        // gives the next fault the same four scores to start from.
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_FALSE(std::filesystem::exists(folder / "gameservices.db.corrupt-1"));
    }

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    // Holds the lock through a second connection, as another program would.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        GameServicesStore store(path);
        store.ReportScore("LB", 60, 3);
        store.ReportScore("LB", 70, 4);
        // Four scores from the file and two from this run make six, even while the lock is held.
        EXPECT_EQ(store.Scores("LB").size(), 6u) << "this run's scores are kept in memory";
    }
    // The lock must be released before the last check, which opens the file again. That new store
    // sees the original four, as the scores reported under the lock lived in memory.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_FALSE(std::filesystem::exists(folder / "gameservices.db.corrupt-1"));
    EXPECT_EQ(GameServicesStore(path).Scores("LB").size(), 4u) << "a lock held elsewhere lost nothing";
}

}  // namespace
