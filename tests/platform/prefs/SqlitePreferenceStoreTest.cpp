#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "TempDirectory.h"
#include "platform/core/Log.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/FaultVfs.h"

namespace {

using engine::Log;
using engine::SqlitePreferenceStore;
using testing_support::ArmedFault;
using testing_support::FaultVfs;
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
        FaultVfs::Install();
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

TEST_F(SqlitePreferenceStoreTest, EachDamagedFileGetsItsOwnPlaceBesideTheProfileWithItsJournal) {
    WriteBytes(path, RandomBytes(4096, 1));
    WriteBytes(dir / "profile.db-wal", "journal of the first");
    { SqlitePreferenceStore first(path); }
    std::filesystem::remove(path);
    WriteBytes(path, RandomBytes(4096, 2));
    SqlitePreferenceStore second(path);
    EXPECT_EQ(second.setAsidePath(), dir / "profile.db.corrupt-2");
    EXPECT_EQ(ReadBytes(dir / "profile.db.corrupt-1"), RandomBytes(4096, 1));
    EXPECT_EQ(ReadBytes(dir / "profile.db.corrupt-1-wal"), "journal of the first")
        << "a damaged file's journal goes with it, never into the fresh profile";
}

// A readable file whose pages are wrecked or missing: set aside, with what SQLite found wrong.
TEST_F(SqlitePreferenceStoreTest, FileThatFailsItsIntegrityCheckIsKeptAsideSayingWhy) {
    struct Case {
        const char* name;
        std::function<void(std::uintmax_t size)> damage;
    };
    const Case cases[] = {
        // Keep the header (a readable database) and wreck the pages behind it.
        {"wrecked pages",
         [this](std::uintmax_t size) {
             WriteBytes(path, RandomBytes(static_cast<size_t>(size) - 2 * 4096, 5), 2 * 4096);
         }},
        {"cut in half", [this](std::uintmax_t size) { std::filesystem::resize_file(path, size / 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        Log::Clear();
        {
            SqlitePreferenceStore store(path);
            for (int i = 0; i < 1000; ++i) {
                store.SetString("Key" + std::to_string(i), std::string(40, 'v'));
            }
        }
        const auto size = std::filesystem::file_size(path);
        ASSERT_GT(size, 3 * 4096u);
        c.damage(size);
        SqlitePreferenceStore store(path);
        EXPECT_FALSE(store.setAsidePath().empty());
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_TRUE(LoggedWarningMentioning("damaged ("));
        EXPECT_FALSE(LoggedWarningMentioning("not an error")) << "the warning must say what was wrong";
        EXPECT_TRUE(std::filesystem::exists(store.setAsidePath()));
    }
}

TEST_F(SqlitePreferenceStoreTest, UnusablePlaceKeepsTheGameRunningInMemory) {
    // A folder where the file should be: it can be neither opened nor moved aside as a file.
    std::filesystem::create_directories(path / "in-the-way");
    SqlitePreferenceStore store(path);
    store.SetInt("Cash", 5);
    EXPECT_EQ(store.GetInt("Cash"), 5);
    EXPECT_TRUE(std::filesystem::exists(path / "in-the-way")) << "a folder is not ours to move";
}

// The child writes increasing values and reports each write that returned. Once it has made the
// round's chosen number of writes it stops itself at a chosen file call of a later write, and the
// parent kills it there: the kill lands inside a write on any machine, however fast. Every reopen
// must be clean and hold the last reported value or the one in flight.
TEST_F(SqlitePreferenceStoreTest, WriteThatReturnedSurvivesTheProcessBeingKilled) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> writesBeforeKill(1, 40);
    // A pair of writes takes about a dozen file calls, more when the journal is folded back.
    std::uniform_int_distribution<int> callOfTheKill(1, 24);
    int before = 0;
    for (int round = 0; round < 20; ++round) {
        const int writes = writesBeforeKill(random);
        const int call = callOfTheKill(random);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SqlitePreferenceStore store(path);
            const int first = store.GetInt("Counter") + 1;
            for (int value = first;; ++value) {
                store.SetInt("Counter", value);
                store.SetString("CounterText", std::to_string(value));
                if (::write(fds[1], &value, sizeof value) != sizeof value) {
                    ::_exit(2);
                }
                if (value - first + 1 == writes) {
                    FaultVfs::StopAtCall(call);
                }
            }
        }
        ::close(fds[1]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
        ASSERT_TRUE(WIFSTOPPED(status)) << "round " << round << ": the writer ended on its own";
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        int reported = 0;
        int value = 0;
        int count = 0;
        while (::read(fds[0], &value, sizeof value) == sizeof value) {
            reported = value;
            ++count;
        }
        ::close(fds[0]);
        EXPECT_GE(count, writes) << "round " << round << ": killed before its chosen writes were made";

        SqlitePreferenceStore reopened(path);
        EXPECT_TRUE(reopened.setAsidePath().empty()) << "round " << round << ": the file was damaged";
        const int stored = reopened.GetInt("Counter");
        EXPECT_GE(stored, reported) << "round " << round << " lost a write that had returned";
        EXPECT_LE(stored, reported + 1) << "round " << round << ": at most the write in flight is extra";
        EXPECT_GE(std::stoi(reopened.GetString("CounterText", "0")), reported) << "round " << round;
        EXPECT_GT(stored, before) << "round " << round << ": nothing of this round reached the file";
        before = stored;
    }
}

// A sound profile the way a player's looks after a few sessions: closed cleanly, so the whole of
// it is in the one file.
void WriteSoundProfile(const std::filesystem::path& path) {
    SqlitePreferenceStore store(path);
    store.SetInt("Cash", 900);
    store.SetInt("LevelsOfStory_One", 7);
    store.SetString("PlayerName", "Ada");
}

bool AnythingSetAside(const std::filesystem::path& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".corrupt") != std::string::npos) {
            return true;
        }
    }
    return false;
}

const SqlitePreferenceStore::Options kTestOptions{/*busyTimeoutMs=*/0, /*retrySeconds=*/0.0};

// Whatever stops the file being written at launch, it is no sign of damage: the file stays as it
// was, to the byte, the game plays on what could be read and says why nothing is saved.
TEST_F(SqlitePreferenceStoreTest, TroubleWithTheDiskAtLaunchNeverThrowsTheProfileAway) {
    struct Case {
        const char* name;
        FaultVfs::Fault fault;
        bool readable;  // whether the old values can still be read
        const char* problem;
    };
    const Case cases[] = {
        {"full disk", FaultVfs::Fault::DiskFull, true, "the disk"},
        {"disk error", FaultVfs::Fault::DiskError, false, "the disk cannot be written"},
        {"writes fail", FaultVfs::Fault::WritesFail, true, "the disk cannot be written"},
        {"read-only folder", FaultVfs::Fault::ReadOnlyFolder, true, "cannot be written"},
    };
    WriteSoundProfile(path);
    const std::string sound = ReadBytes(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            ArmedFault fault(c.fault, "profile.db");
            SqlitePreferenceStore store(path, kTestOptions);
            EXPECT_TRUE(store.setAsidePath().empty());
            EXPECT_EQ(store.GetInt("Cash", -1), c.readable ? 900 : -1);
            EXPECT_EQ(store.GetInt("LevelsOfStory_One", -1), c.readable ? 7 : -1);
            store.AddInt("Cash", 200);
            store.SetInt("LevelsOfStory_One", 8);
            EXPECT_EQ(store.GetInt("Cash"), c.readable ? 1100 : 200) << "the session plays on in memory";
            EXPECT_NE(store.SaveProblem().find(c.problem), std::string::npos) << store.SaveProblem();
            EXPECT_GT(FaultVfs::Failed(), 0) << "the fault was never met";
        }
        EXPECT_EQ(ReadBytes(path), sound) << "the file changed";
        EXPECT_FALSE(AnythingSetAside(dir.path()));
        EXPECT_EQ(SqlitePreferenceStore(path).GetInt("Cash"), 900);
    }
}

// Another program in the middle of a write of its own: the game reads what the file holds and
// waits for its turn to write.
TEST_F(SqlitePreferenceStoreTest, ALockHeldElsewhereAtLaunchKeepsTheFileAndPlaysOnWhatItHolds) {
    WriteSoundProfile(path);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        SqlitePreferenceStore store(path, kTestOptions);
        EXPECT_TRUE(store.setAsidePath().empty());
        EXPECT_EQ(store.GetInt("Cash"), 900);
        EXPECT_EQ(store.AddInt("Cash", 200), 1100);
        EXPECT_NE(store.SaveProblem().find("another program"), std::string::npos) << store.SaveProblem();
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
    }
    EXPECT_FALSE(AnythingSetAside(dir.path()));
    EXPECT_EQ(SqlitePreferenceStore(path).GetInt("Cash"), 1100) << "written once the lock was let go";
}

// Changes kept in memory while the disk refused them reach it, all in one go, once it takes
// writes again: at the next change or when the store closes.
TEST_F(SqlitePreferenceStoreTest, ChangesTheDiskRefusedAreWrittenTogetherOnceItTakesWrites) {
    WriteSoundProfile(path);
    for (const FaultVfs::Fault refusal :
         {FaultVfs::Fault::DiskFull, FaultVfs::Fault::WritesFail, FaultVfs::Fault::Busy}) {
        SCOPED_TRACE(static_cast<int>(refusal));
        SqlitePreferenceStore store(path, kTestOptions);
        store.SetInt("Cash", 900);
        {
            ArmedFault fault(refusal, "profile.db");
            store.AddInt("Cash", 200);
            store.SetTogether({{"LevelsOfStory_One", 8}, {"FirstRun", 3}});
            store.DeleteKey("PlayerName");
            EXPECT_TRUE(store.HasUnsavedChanges());
            EXPECT_EQ(SqlitePreferenceStore(path).GetInt("Cash"), 900) << "nothing half-written";
        }
        store.SetInt("Energy", 4);
        EXPECT_FALSE(store.HasUnsavedChanges());
        EXPECT_TRUE(store.SaveProblem().empty());
        SqlitePreferenceStore reopened(path);
        EXPECT_EQ(reopened.GetInt("Cash"), 1100);
        EXPECT_EQ(reopened.GetInt("LevelsOfStory_One"), 8);
        EXPECT_EQ(reopened.GetInt("FirstRun"), 3);
        EXPECT_EQ(reopened.GetInt("Energy"), 4);
        EXPECT_FALSE(reopened.HasKey("PlayerName"));
        store.SetString("PlayerName", "Ada");
    }

    // Opened on a full disk, the changes are written when the store closes on a disk with room.
    {
        std::unique_ptr<SqlitePreferenceStore> store;
        {
            ArmedFault fault(FaultVfs::Fault::DiskFull, "profile.db");
            store = std::make_unique<SqlitePreferenceStore>(path, kTestOptions);
            store->AddInt("Cash", 50);
        }
    }
    EXPECT_EQ(SqlitePreferenceStore(path).GetInt("Cash"), 1150);
}

// A file that could not be read at all is never written over by a session that started without
// it: that could only replace the player's progress with a fresh profile's.
TEST_F(SqlitePreferenceStoreTest, AFileThatCouldNotBeReadIsNeverWrittenOver) {
    WriteSoundProfile(path);
    const std::string sound = ReadBytes(path);
    {
        std::unique_ptr<SqlitePreferenceStore> store;
        {
            ArmedFault fault(FaultVfs::Fault::DiskError, "profile.db");
            store = std::make_unique<SqlitePreferenceStore>(path, kTestOptions);
        }
        store->SetInt("Cash", 100);
        store->SetInt("FirstRun", 3);
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_EQ(store->GetInt("Cash"), 100);
    }
    EXPECT_EQ(ReadBytes(path), sound);
}

TEST_F(SqlitePreferenceStoreTest, AddsFromTwoStoresOnOneFileAreBothKeptAndStopAtTheIntLimits) {
    SqlitePreferenceStore first(path);
    SqlitePreferenceStore second(path);
    first.SetInt("Cash", 100);
    EXPECT_EQ(first.AddInt("Cash", 200), 300);
    EXPECT_EQ(second.AddInt("Cash", 200), 500) << "the second store adds to what the file holds";
    EXPECT_EQ(first.AddInt("Cash", 0), 500);
    second.SetString("Text", "12");
    EXPECT_EQ(second.AddInt("Text", 5), 5) << "a value of another type counts as 0";
    first.SetInt("Cash", std::numeric_limits<int>::max() - 10);
    EXPECT_EQ(first.AddInt("Cash", 100), std::numeric_limits<int>::max());
    EXPECT_EQ(first.AddInt("Low", std::numeric_limits<int>::min()), std::numeric_limits<int>::min());
    EXPECT_EQ(first.AddInt("Low", -1), std::numeric_limits<int>::min());
    EXPECT_EQ(SqlitePreferenceStore(path).GetInt("Cash"), std::numeric_limits<int>::max());
}

TEST_F(SqlitePreferenceStoreTest, ANumberNoFloatHoldsReadsAsAbsent) {
    {
        SqlitePreferenceStore store(path);
        store.SetFloat("Sensitivity", std::numeric_limits<float>::infinity());
        store.SetFloat("Kept", 2.5f);
    }
    SqlitePreferenceStore reopened(path);
    EXPECT_FALSE(reopened.HasKey("Sensitivity"));
    EXPECT_EQ(reopened.GetFloat("Kept"), 2.5f);
}

using engine::PreferenceChange;
using engine::WriteSafety;

const engine::PreferenceChanges kCompletion = {
    {"LevelsOfStory_One", 8, PreferenceChange::Kind::Set},
    {"Cash", 200, PreferenceChange::Kind::Add},
};

// One outcome's changes are one write: the pay is added inside the file, so another copy's
// earnings in between are kept, and a disk that refuses them gets none of them; they are
// written as soon as it takes writes again, with no later change needed to carry them.
TEST_F(SqlitePreferenceStoreTest, AnOutcomesChangesAreOneWriteRetriedByItselfOnceTheDiskTakesIt) {
    WriteSoundProfile(path);
    SqlitePreferenceStore store(path, kTestOptions);
    SqlitePreferenceStore(path).AddInt("Cash", 50);  // another copy earned meanwhile
    store.WriteTogether(kCompletion, WriteSafety::Lasting);
    EXPECT_EQ(store.GetInt("Cash"), 1150);
    EXPECT_EQ(SqlitePreferenceStore(path).GetInt("Cash"), 1150);

    {
        ArmedFault fault(FaultVfs::Fault::DiskFull, "profile.db");
        store.WriteTogether(kCompletion, WriteSafety::Lasting);
        store.RetryHeldChanges();
        EXPECT_TRUE(store.HasUnsavedChanges());
        EXPECT_EQ(store.GetInt("Cash"), 1350) << "the game plays on what it wrote";
        const SqlitePreferenceStore onDisk(path);
        EXPECT_EQ(onDisk.GetInt("Cash"), 1150) << "nothing of the outcome was half-written";
    }
    store.RetryHeldChanges();
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_TRUE(store.SaveProblem().empty());
    EXPECT_EQ(SqlitePreferenceStore(path).GetInt("Cash"), 1350);
}

// A first launch can leave an empty file, or one with a header and no table, when the disk gives
// out: nothing in it can be lost, so the session plays on a fresh profile and writes it once the
// disk allows.
TEST_F(SqlitePreferenceStoreTest, AnEmptyOrHeaderOnlyFileIsAFreshProfileWrittenOnceTheDiskAllows) {
    const std::function<void(const std::filesystem::path&)> leftovers[] = {
        [](const std::filesystem::path& file) { WriteBytes(file, ""); },
        [](const std::filesystem::path& file) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE t (x); DROP TABLE t;", nullptr,
                                   nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
        },
    };
    for (const auto& leave : leftovers) {
        std::filesystem::remove(path);
        leave(path);
        {
            std::unique_ptr<SqlitePreferenceStore> store;
            {
                ArmedFault fault(FaultVfs::Fault::DiskFull, "profile.db");
                store = std::make_unique<SqlitePreferenceStore>(path, kTestOptions);
                store->SetInt("FirstRun", 3);
                store->AddInt("Cash", 100);
                EXPECT_TRUE(store->IsPersistent()) << "this session must still reach the file";
                EXPECT_NE(store->SaveProblem().find("the disk"), std::string::npos) << store->SaveProblem();
            }
            store->RetryHeldChanges();
            EXPECT_FALSE(store->HasUnsavedChanges());
            EXPECT_EQ(SqlitePreferenceStore(path).GetInt("Cash"), 100);
        }
        EXPECT_FALSE(AnythingSetAside(dir.path()));
    }
}

// Copies the profile and its journal as they are while `store` is open, as a killed run leaves
// them.
void CopyWhileOpen(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(from.string() + "-wal", to.string() + "-wal",
                               std::filesystem::copy_options::overwrite_existing);
}

// SQLite replays any sound journal into the file beside it. The profile's own journal, left by a
// killed run, must be replayed; one from another profile or another database must not replace
// the player's values: it is kept aside with a copy of the profile, and the profile plays on.
TEST_F(SqlitePreferenceStoreTest, AJournalThatIsNotTheProfilesOwnIsKeptAsideAndNeverReplayed) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& journalFrom)> write;
        bool own;
    };
    const Case cases[] = {
        {"its own journal, left by a killed run", {}, true},
        {"another profile's",
         [](const std::filesystem::path& other) {
             SqlitePreferenceStore store(other);
             store.SetInt("Cash", 777877);
             std::filesystem::copy_file(other.string() + "-wal", other.string() + ".kept-wal");
         },
         false},
        {"another database's",
         [](const std::filesystem::path& other) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE prefs (key, value);", nullptr,
                                    nullptr, nullptr),
                       SQLITE_OK);
             std::filesystem::copy_file(other.string() + "-wal", other.string() + ".kept-wal");
             sqlite3_close(db);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory here;
        const std::filesystem::path profile = here / "profile.db";
        {
            SqlitePreferenceStore store(profile);
            store.SetInt("Cash", 300);
        }
        if (c.own) {
            {
                SqlitePreferenceStore store(profile);
                store.SetInt("Cash", 400);
                CopyWhileOpen(profile, here / "killed.db");
            }
            std::filesystem::rename(here / "killed.db", profile);
            std::filesystem::rename(here / "killed.db-wal", profile.string() + "-wal");
        } else {
            c.write(here / "other.db");
            std::filesystem::copy_file(here / "other.db.kept-wal", profile.string() + "-wal");
        }
        Log::Clear();
        SqlitePreferenceStore store(profile);
        EXPECT_EQ(store.GetInt("Cash"), c.own ? 400 : 300);
        EXPECT_EQ(AnythingSetAside(here.path()), !c.own);
        EXPECT_EQ(LoggedWarningMentioning("not its own"), !c.own);
        if (!c.own) {
            EXPECT_TRUE(std::filesystem::exists(profile.string() + ".corrupt-1-wal")) << "the pair is kept";
        }
    }
}

// What stands where the profile or its journal should be is not always a file: a pipe would hang
// the launch, a folder cannot be opened. Each is refused at once, saying what is wrong, and the
// game plays in memory.
TEST_F(SqlitePreferenceStoreTest, AnythingButAPlainFileInTheProfilesPlaceIsRefusedSayingWhat) {
    struct Case {
        const char* name;
        std::string suffix;
        bool folder;
        const char* problem;
    };
    const Case cases[] = {
        {"a folder", "", true, "a folder stands where the profile file should be"},
        {"a pipe", "", false, "not a file"},
        {"a pipe for its journal", "-wal", false, "not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory here;
        const std::filesystem::path profile = here / "profile.db";
        const std::filesystem::path odd = profile.string() + c.suffix;
        if (c.folder) {
            std::filesystem::create_directories(odd);
        } else {
            ASSERT_EQ(::mkfifo(odd.c_str(), 0600), 0);
        }
        SqlitePreferenceStore store(profile, kTestOptions);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_NE(store.SaveProblem().find(c.problem), std::string::npos) << store.SaveProblem();
        store.SetInt("Cash", 5);
        EXPECT_EQ(store.GetInt("Cash"), 5);
        EXPECT_EQ(std::filesystem::status(odd).type(),
                  c.folder ? std::filesystem::file_type::directory : std::filesystem::file_type::fifo)
            << "what stands there is not ours to move";
    }
}

// A dying battery drops every write the disk was not made to sync. A lasting write has been
// synced when it returns, so it survives the cut; a normal write made after it is lost to it,
// which shows the cut is real.
TEST_F(SqlitePreferenceStoreTest, ALastingWriteSurvivesAPowerCutThatDropsWhatWasNotSynced) {
    WriteSoundProfile(path);
    {
        SqlitePreferenceStore store(path);
        FaultVfs::RecordForPowerCut();
        store.WriteTogether(kCompletion, WriteSafety::Lasting);
        store.SetInt("Quality", 2);
        FaultVfs::CutPower();
    }
    FaultVfs::RestorePower();
    const SqlitePreferenceStore after(path);
    EXPECT_TRUE(after.setAsidePath().empty());
    EXPECT_EQ(after.GetInt("LevelsOfStory_One"), 8);
    EXPECT_EQ(after.GetInt("Cash"), 1100);
    EXPECT_FALSE(after.HasKey("Quality")) << "the cut dropped nothing: it tests nothing";
}

}  // namespace
