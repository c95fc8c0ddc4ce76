/*
 * Checks the profile's setters and getters against the preference store beneath them: the keys and
 * types used, how totals add up, and what reaches the disk. Values go in through
 * PlayerPrefsManager, which works on whichever store is current, and are read back through its
 * getters or straight from a store. Installing a SQLite store puts the profile in a file, and
 * installing nullptr goes back to a fresh in-memory one. The disk tests use this to reopen a file
 * with a new store, and a fault-injecting file layer to make writes fail or lose power.
 */
#include <unistd.h>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "profile/PlayerPrefsManager.h"
#include "support/EngineFixture.h"
#include "support/FaultVfs.h"

namespace {

using engine::PreferenceStore;
using engine::PreferenceType;
using P = PlayerPrefsManager;

// Adds the fault-injecting file layer and self-cleaning temporary folders to the engine fixture.
// The layer goes in before the base set-up runs, and the folders are deleted after the base
// teardown, so that whatever the teardown does still finds its files.
class PlayerPrefsManagerTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        testing_support::FaultVfs::Install();
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        for (const auto& folder : folders_) {
            std::filesystem::remove_all(folder);
        }
    }
    std::filesystem::path TempFolder() {
        // mkdtemp overwrites the X's with the name it picked, so this must be a writable array,
        // and the path is recorded only after the call.
        char pattern[] = "/tmp/sniper-profile-XXXXXX";
        EXPECT_NE(::mkdtemp(pattern), nullptr);
        folders_.emplace_back(pattern);
        return folders_.back();
    }

  private:
    std::vector<std::filesystem::path> folders_;
};

// One row of the table below: a key with the plain function pointers that write and read it. Tests
// must check get for nullptr before calling it.
struct IntValue {
    const char* key;
    void (*set)(int);
    int (*get)();  // nullptr: the profile has no getter for it
};

// Every int value of the profile, with the key it must be stored under: the
// keys are the save format, so a changed letter would lose players' progress.
const IntValue kIntValues[] = {
    {"FirstRun", P::SetFirstRun, P::GetFirstRun},
    {"IsGDPRSet", P::SetIsGDPRSet, nullptr},
    {"GDPRValue", P::SetGDPRValue, P::GetGDPRValue},
    {"AmbientSound", P::SetAmbientSound, P::GetAmbientSound},
    {"AmbientMusic", P::SetAmbientMusic, P::GetAmbientMusic},
    {"AmbientColor", P::SetAmbientColor, P::GetAmbientColor},
    {"Quality", P::SetQuality, P::GetQuality},
    {"Resolution", P::SetResolution, P::GetResolution},
    {"IsPlayerNameSet", P::SetIsPlayerNameSet, P::GetIsPlayerNameSet},
    {"Map", P::SetSMap, P::GetMap},
    {"CurrentLevelOfStoryOne", P::SetCurrentLevelOfStoryOne, P::GetCurrentLevelOfStoryOne},
    {"CurrentLevelOfStoryTwo", P::SetCurrentLevelOfStoryTwo, P::GetCurrentLevelOfStoryTwo},
    {"LevelsOfStory_One", P::SetLevelsOfStory_One, P::GetLevelsOfStory_One},
    {"LevelsOfStory_Two", P::SetLevelsOfStory_Two, P::GetLevelsOfStory_Two},
    {"CurrentlySelectedPlayer", P::SetCurrentlySelectedPlayer, P::GetCurrentlySelectedPlayer},
    {"CurrentlySelectedSkin", P::SetCurrentlySelectedSkinPref, P::GetCurrentlySelectedSkinPref},
    {"RateGame", P::SetRateGame, P::GetRateGame},
    {"SwipeTut", P::SetTutorials, nullptr},
    {"Next", P::SetNext, P::GetNext},
    {"Energy", P::SetEnergy, P::GetEnergy},
};

// Absent ints and the float read as zero and the player name as an empty string, but the last
// chest opening is text and reads as "0". The getters must not create keys as a side effect, which
// the last check covers.
TEST_F(PlayerPrefsManagerTest, EmptyStoreReadsTheAbsentValues) {
    for (const IntValue& value : kIntValues) {
        if (value.get) {
            EXPECT_EQ(value.get(), 0) << value.key;
        }
    }
    EXPECT_EQ(P::GetCash(), 0);
    EXPECT_EQ(P::GetHeadshot(), 0);
    EXPECT_EQ(P::GetUnlockPlayer(0), 0);
    EXPECT_EQ(P::GetSensitivity(), 0.0f);
    EXPECT_EQ(P::GetPlayerName(), "");
    EXPECT_EQ(P::GetLastChestOpen(), "0");
    EXPECT_TRUE(PreferenceStore::Current().Keys().empty()) << "reading writes nothing";
}

TEST_F(PlayerPrefsManagerTest, EachValueIsStoredUnchangedUnderItsKeyAndType) {
    // The condition below tests the old value and the chosen branch uses the incremented one, so
    // the rows get -101, 102, -103, 104 and so on. No two rows share a value, so two setters
    // writing to one key would show up, and both signs are covered.
    int written = 100;
    for (const IntValue& value : kIntValues) {
        // Out-of-range values are the reader's business: stored as given.
        const int given = (written++ % 2) ? written : -written;
        value.set(given);
        EXPECT_EQ(PreferenceStore::Current().TypeOf(value.key), PreferenceType::Int) << value.key;
        EXPECT_EQ(PreferenceStore::Current().GetInt(value.key), given) << value.key;
        if (value.get) {
            EXPECT_EQ(value.get(), given) << value.key;
        }
    }
    P::SetSensitivity(5.0f);
    P::SetPlayerName("Ada");
    P::SetLastChestOpen("638400000000000000");
    PreferenceStore& store = PreferenceStore::Current();
    EXPECT_EQ(store.TypeOf("Sensitivity"), PreferenceType::Float);
    EXPECT_EQ(store.GetFloat("Sensitivity"), 5.0f);
    EXPECT_EQ(store.GetString("PlayerName"), "Ada");
    EXPECT_EQ(store.GetString("LastChestOpen"), "638400000000000000");
    EXPECT_EQ(P::GetSensitivity(), 5.0f);
    EXPECT_EQ(P::GetPlayerName(), "Ada");
    EXPECT_EQ(P::GetLastChestOpen(), "638400000000000000");
}

TEST_F(PlayerPrefsManagerTest, CashAndHeadshotsAddWithoutClamping) {
    // SetCash credits an amount rather than replacing the balance: 250 + 100 gives 350, and 0
    // changes nothing. DeductCash then takes 400 and may leave a debt of 50.
    P::SetCash(250);
    P::SetCash(100);
    EXPECT_EQ(P::GetCash(), 350);
    P::SetCash(0);
    EXPECT_EQ(P::GetCash(), 350);
    P::DeductCash(400);
    EXPECT_EQ(P::GetCash(), -50) << "the balance is not checked here";
    for (int i = 0; i < 3; ++i) {
        P::SetHeadshot(1);
    }
    EXPECT_EQ(P::GetHeadshot(), 3);
    EXPECT_EQ(PreferenceStore::Current().GetInt("Cash"), -50);
    EXPECT_EQ(PreferenceStore::Current().GetInt("Headshot"), 3);
}

// A player must never lose cash by earning it: the balance and the head-shot total stop at the
// int's limits, in memory and on disk alike.
TEST_F(PlayerPrefsManagerTest, TotalsStopAtThe32BitLimitsInsteadOfWrapping) {
    const auto folder = TempFolder();
    for (const bool onDisk : {false, true}) {
        SCOPED_TRACE(onDisk ? "on disk" : "in memory");
        PreferenceStore::Install(
            onDisk ? std::make_shared<engine::SqlitePreferenceStore>(folder / "profile.db") : nullptr);
        // Each pass starts from an empty profile, since the totals below are exact and depend on a
        // balance of zero.
        P::DeleteAllData();
        P::SetCash(INT_MAX - 100);
        P::SetCash(200);
        EXPECT_EQ(P::GetCash(), INT_MAX);
        P::DeductCash(1);
        EXPECT_EQ(P::GetCash(), INT_MAX - 1);
        // From INT_MAX - 1 the first deduction leaves -1, and the second lands exactly on INT_MIN,
        // because -1 - INT_MAX is INT_MIN. Only the later deduction of 5 needs the limit.
        P::DeductCash(INT_MAX);
        P::DeductCash(INT_MAX);
        EXPECT_EQ(P::GetCash(), INT_MIN) << "spending stays plain arithmetic down to the limit";
        P::DeductCash(5);
        EXPECT_EQ(P::GetCash(), INT_MIN) << "and stops there";
        // The opposite of INT_MIN does not fit in an int. The expected -1 is INT_MIN + INT_MAX, so
        // the credit counts as INT_MAX here.
        P::DeductCash(INT_MIN);
        EXPECT_EQ(P::GetCash(), -1);
        P::SetHeadshot(INT_MAX);
        P::SetHeadshot(2);
        EXPECT_EQ(P::GetHeadshot(), INT_MAX);
    }
    PreferenceStore::Install(nullptr);
}

// Two copies of the game on one profile file, each crediting a reward on the balance it read at
// launch: both rewards are kept.
TEST_F(PlayerPrefsManagerTest, TwoStoresOnOneProfileNeverLoseEachOthersCash) {
    const auto file = TempFolder() / "profile.db";
    auto first = std::make_shared<engine::SqlitePreferenceStore>(file);
    PreferenceStore::Install(first);
    P::SetCash(100);
    P::SetHeadshot(1);
    // The second store opens while the file holds 100. The first then credits 400, making 500, and
    // the second credits 400 more, making 900. A store that wrote back its own launch balance plus
    // the reward would leave 500. The head shots likewise go 1, 2, 3.
    auto second = std::make_shared<engine::SqlitePreferenceStore>(file);
    P::SetCash(400);
    P::SetHeadshot(1);
    PreferenceStore::Install(second);
    P::SetCash(400);
    P::SetHeadshot(1);
    EXPECT_EQ(P::GetCash(), 900);
    PreferenceStore::Install(nullptr);
    // Both local references are dropped before the file is opened again, so the totals below are
    // read by a new store and not from what either old one remembered.
    first.reset();
    second.reset();
    PreferenceStore::Install(std::make_shared<engine::SqlitePreferenceStore>(file));
    EXPECT_EQ(P::GetCash(), 900);
    EXPECT_EQ(P::GetHeadshot(), 3);
    PreferenceStore::Install(nullptr);
}

// Values written together reach the profile together or not at all, and the getters inside see
// them before they are written.
TEST_F(PlayerPrefsManagerTest, ValuesWrittenTogetherAreAllOrNoneOnAFailingDisk) {
    const auto file = TempFolder() / "profile.db";
    const engine::SqlitePreferenceStore::Options retryAtOnce{0, 0.0};
    {
        auto store = std::make_shared<engine::SqlitePreferenceStore>(file, retryAtOnce);
        PreferenceStore::Install(store);
        P::SetCash(900);
        {
            // The disk stays full until this inner block ends. The 900 was written before it, so
            // that is the balance a failed batch must leave in the file.
            testing_support::ArmedFault full(testing_support::FaultVfs::Fault::DiskFull, "profile.db");
            P::WriteTogether([] {
                P::SetLevelsOfStory_One(1);
                P::SetCash(100);
                EXPECT_EQ(P::GetCash(), 1000) << "a getter inside sees the writes before it";
                P::SetFirstRun(3);
            });
            EXPECT_EQ(P::GetCash(), 1000) << "the game plays on what it wrote";
            EXPECT_FALSE(store->SaveProblem().empty());
            // A second store on the same file shows what was really saved, while the getters above
            // answer from the running store: 1000 in the game, still 900 on disk.
            const engine::SqlitePreferenceStore onDisk(file);
            EXPECT_FALSE(onDisk.HasKey("FirstRun")) << "nothing of the batch was half-written";
            EXPECT_EQ(onDisk.GetInt("Cash"), 900);
        }
        P::SetNext(0);  // the disk takes writes again: the kept batch goes first
        PreferenceStore::Install(nullptr);
    }
    const engine::SqlitePreferenceStore onDisk(file);
    EXPECT_EQ(onDisk.GetInt("FirstRun"), 3);
    EXPECT_EQ(onDisk.GetInt("LevelsOfStory_One"), 1);
    EXPECT_EQ(onDisk.GetInt("Cash"), 1000);
}

TEST_F(PlayerPrefsManagerTest, EachSniperHasItsOwnUnlockKey) {
    P::SetUnlockPlayer(1, 3);
    // Index 10 is read while only index 1 is written, which would catch a lookup by key prefix.
    // The last check covers the other direction: writing 10 must leave the 3 under index 1 alone.
    EXPECT_EQ(P::GetUnlockPlayer(10), 0) << "index 1 and index 10 are distinct keys";
    EXPECT_EQ(P::GetUnlockPlayer(1), 3);
    P::SetUnlockPlayer(0, 3);
    P::SetUnlockPlayer(10, 1);
    EXPECT_EQ(PreferenceStore::Current().Keys(),
              (std::vector<std::string>{"UnlockPlayer0", "UnlockPlayer1", "UnlockPlayer10"}));
    EXPECT_EQ(P::GetUnlockPlayer(1), 3);
}

TEST_F(PlayerPrefsManagerTest, DeleteAllDataErasesTheWholeStore) {
    P::SetFirstRun(3);
    P::SetCash(500);
    P::SetPlayerName("Ada");
    // This key is written past the profile's own setters, to show that deletion clears the store
    // itself and not just a list of known keys.
    PreferenceStore::Current().SetInt("NotAProfileValue", 1);
    P::DeleteAllData();
    EXPECT_EQ(P::GetFirstRun(), 0) << "the next start-up writes the first-run values again";
    EXPECT_EQ(P::GetCash(), 0);
    EXPECT_TRUE(PreferenceStore::Current().Keys().empty());
}

TEST_F(PlayerPrefsManagerTest, ProfileOnDiskSurvivesARestart) {
    char pattern[] = "/tmp/sniper-profile-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path file = std::filesystem::path(pattern) / "profile.db";
    PreferenceStore::Install(std::make_shared<engine::SqlitePreferenceStore>(file));
    P::SetCash(200);
    P::SetUnlockPlayer(2, 3);
    P::SetSensitivity(2.5f);
    // Going through an empty in-memory store in between proves that the values read afterwards
    // come from the file.
    PreferenceStore::Install(nullptr);
    EXPECT_EQ(P::GetCash(), 0) << "uninstalling gives a fresh in-memory store";
    PreferenceStore::Install(std::make_shared<engine::SqlitePreferenceStore>(file));
    EXPECT_EQ(P::GetCash(), 200);
    EXPECT_EQ(P::GetUnlockPlayer(2), 3);
    EXPECT_EQ(P::GetSensitivity(), 2.5f);
    PreferenceStore::Install(nullptr);
    std::filesystem::remove_all(pattern);
}

// Money and progress are written so they outlive a dying battery; a setting need not be.
TEST_F(PlayerPrefsManagerTest, MoneyAndProgressSurviveAPowerCutRightAfterTheirWrite) {
    using testing_support::FaultVfs;
    const auto file = TempFolder() / "profile.db";
    {
        auto store = std::make_shared<engine::SqlitePreferenceStore>(file);
        PreferenceStore::Install(store);
        P::SetCash(100);
        // Recording starts after the first 100 is credited, so the cut puts only the later writes
        // to the test: the batch, the single reward and the setting.
        FaultVfs::RecordForPowerCut();
        P::WriteTogether([] {
            P::SetLevelsOfStory_One(P::GetLevelsOfStory_One() + 2);
            P::SetCash(200);
        });
        P::SetCash(50);  // a reward, on its own
        P::SetQuality(2);
        FaultVfs::CutPower();
        PreferenceStore::Install(nullptr);
    }
    // Power comes back only after the block has released the old store, so a new store alone reads
    // what survived. The cash is 100 + 200 + 50 = 350, so the batch and the lone reward were both
    // kept. The quality was written last and must be gone, which proves that the cut really lost
    // something.
    FaultVfs::RestorePower();
    const engine::SqlitePreferenceStore after(file);
    EXPECT_EQ(after.GetInt("LevelsOfStory_One"), 2);
    EXPECT_EQ(after.GetInt("Cash"), 350);
    EXPECT_FALSE(after.HasKey("Quality")) << "the cut dropped nothing: it tests nothing";
}

}  // namespace
