#include <unistd.h>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "profile/PlayerPrefsManager.h"
#include "support/EngineFixture.h"

namespace {

using engine::PreferenceStore;
using engine::PreferenceType;
using P = PlayerPrefsManager;

using PlayerPrefsManagerTest = testing_support::EngineFixture;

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

TEST_F(PlayerPrefsManagerTest, TotalsWrapAt32BitsWithoutUndefinedBehaviour) {
    P::SetCash(INT_MAX);
    P::SetCash(1);
    EXPECT_EQ(P::GetCash(), INT_MIN);
    P::DeductCash(1);
    EXPECT_EQ(P::GetCash(), INT_MAX);
    P::SetHeadshot(INT_MAX);
    P::SetHeadshot(2);
    EXPECT_EQ(P::GetHeadshot(), INT_MIN + 1);
}

TEST_F(PlayerPrefsManagerTest, EachSniperHasItsOwnUnlockKey) {
    P::SetUnlockPlayer(1, 3);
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
    PreferenceStore::Install(nullptr);
    EXPECT_EQ(P::GetCash(), 0) << "uninstalling gives a fresh in-memory store";
    PreferenceStore::Install(std::make_shared<engine::SqlitePreferenceStore>(file));
    EXPECT_EQ(P::GetCash(), 200);
    EXPECT_EQ(P::GetUnlockPlayer(2), 3);
    EXPECT_EQ(P::GetSensitivity(), 2.5f);
    PreferenceStore::Install(nullptr);
    std::filesystem::remove_all(pattern);
}

}  // namespace
