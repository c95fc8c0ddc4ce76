/*
 * Checks that GameServicesStore keeps its records through damage, disk trouble and reopening, both
 * as an SQLite file and as an image held by a StoreImageKeeper. The fixture gives each test its
 * own temporary folder, and ImageShelf stands in for storage that outlives a store. Tests close
 * one store by leaving its scope and open another on the same path or shelf to see what was really
 * kept. Faults come from FaultVfs or from a second SQLite connection that holds a lock.
 */
#include "platform/gameservices/GameServicesStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "support/FaultVfs.h"

namespace {

using engine::GameServicesStore;
using engine::StoreImageKeeper;

// Holds the last image it was given, as the page's storage does between two loads of the page.
class ImageShelf final : public StoreImageKeeper {
  public:
    std::vector<unsigned char> Kept() override { return image; }
    // Replaces the image whole; kept counts the calls, so a test can tell how often the store
    // saved.
    void Keep(std::vector<unsigned char> newImage) override {
        image = std::move(newImage);
        ++kept;
    }
    std::vector<unsigned char> image;
    int kept = 0;
};
using testing_support::ArmedFault;
using testing_support::FaultVfs;

std::string ReadBytes(const std::filesystem::path& path) {
    // A file that cannot be opened reads as an empty string, so a missing file fails the
    // comparison with its expected text.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class GameServicesStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FaultVfs::Install();
        engine::Log::SetPrinting(false);
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // string literal.
        char pattern[] = "/tmp/sniper-gs-store.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        path = folder / "gameservices.db";
    }
    void TearDown() override {
        engine::Log::SetPrinting(true);
        std::filesystem::remove_all(folder);
    }
    void WriteFourScores() {
        // The store closes on return, so callers read the file's bytes with no connection open.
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
        // the store opens. Round 2 overwrites the fresh database that round 1 left at this path.
        std::ofstream(path) << "round " << round << ": bytes that look nothing like a database";
        std::ofstream(folder / "gameservices.db-wal") << "journal " << round;
        GameServicesStore store(path);
        store.ReportScore("LB", 5, 1);
        EXPECT_EQ(store.Scores("LB").size(), 1u);
    }
    // The number rises with each damaged file, and the -wal file moves under the same number, so
    // round 2 does not replace round 1.
    const std::string aside = (folder / "gameservices.db.corrupt-").string();
    EXPECT_EQ(ReadBytes(aside + "1"), "round 1: bytes that look nothing like a database");
    EXPECT_EQ(ReadBytes(aside + "1-wal"), "journal 1");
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
            // Declared before the store, so the fault outlasts it and also covers its closing.
            ArmedFault armed(fault, "gameservices.db");
            GameServicesStore store(path);
            store.ReportScore("LB", 50, 2);
            // Five under both faults: the score of the first fault's run went to memory and was
            // gone with that store.
            EXPECT_EQ(store.Scores("LB").size(), 5u) << "the four kept and this run's";
        }
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_FALSE(std::filesystem::exists(folder / "gameservices.db.corrupt-1"));
    }

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    // Holds SQLite's exclusive lock until the ROLLBACK, for the whole life of the store below.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        GameServicesStore store(path);
        store.ReportScore("LB", 60, 3);
        store.ReportScore("LB", 70, 4);
        // The four from the file and the two reported under the lock.
        EXPECT_EQ(store.Scores("LB").size(), 6u) << "this run's scores are kept in memory";
    }
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_FALSE(std::filesystem::exists(folder / "gameservices.db.corrupt-1"));
    // Opened after the lock is released; the two scores held in memory did not reach the file.
    EXPECT_EQ(GameServicesStore(path).Scores("LB").size(), 4u) << "a lock held elsewhere lost nothing";
}

TEST_F(GameServicesStoreTest, AStoreKeptAsAnImageComesBackWithItsRecordsAfterEachOne) {
    auto shelf = std::make_shared<ImageShelf>();
    {
        GameServicesStore store(shelf);
        store.ReportProgress("LOGIN", 100.0, 7);
        store.ReportScore("HEADS", 3, 8);
        EXPECT_EQ(shelf->kept, 2) << "each record replaces the kept image";
    }
    {
        GameServicesStore store(shelf);
        // The second run repeats the unlock at a later time and reports a lower score, so the
        // checks below can tell first from last and best from latest.
        store.ReportProgress("LOGIN", 100.0, 9);
        store.ReportScore("HEADS", 1, 10);
    }
    GameServicesStore store(shelf);
    ASSERT_TRUE(store.FindAchievement("LOGIN"));
    EXPECT_EQ(store.FindAchievement("LOGIN")->unlockedAt, 7u) << "the first unlock is the one kept";
    const GameServicesStore::Standing standing = store.StandingOn("HEADS");
    ASSERT_TRUE(standing.best);
    EXPECT_EQ(standing.best->score, 3);
    EXPECT_EQ(standing.count, 2);
}

TEST_F(GameServicesStoreTest, ADamagedImageStartsAFreshStoreThatReplacesIt) {
    auto shelf = std::make_shared<ImageShelf>();
    // The second image opens with the text of an SQLite header and goes on with filler, so it
    // looks right only at the start.
    for (const std::string& damage : {std::string("bytes that look nothing like a database"),
                                      std::string("SQLite format 3") + std::string(200, '\x7f')}) {
        SCOPED_TRACE(damage.substr(0, 15));
        shelf->image.assign(damage.begin(), damage.end());
        GameServicesStore store(shelf);
        EXPECT_FALSE(store.FindAchievement("LOGIN"));
        store.ReportScore("HEADS", 2, 1);
        EXPECT_EQ(store.Scores("HEADS").size(), 1u);
        // Opens a second store while the first is still alive, which shows that the image is
        // handed over with the record and not at closing.
        EXPECT_EQ(GameServicesStore(shelf).Scores("HEADS").size(), 1u);
    }
}

}  // namespace
