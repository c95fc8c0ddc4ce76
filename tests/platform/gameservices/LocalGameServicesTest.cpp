#include "platform/gameservices/LocalGameServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/LocalClock.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameServicesStore;
using engine::LocalClock;

// Seed and process id keep parallel runs apart, and a folder left by an earlier run is emptied.
// Two calls with the same name in one process give the same folder, and the second wipes it, so
// each test needs its own name.
std::filesystem::path FreshFolder(const std::string& name) {
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("sniper-gs-" + name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// One day in ticks; the ull suffixes keep the product in 64 bits. Below, 19877 days after
// 1970-01-01 is 2024-06-03, and 14 * 60 + 5 = 845 minutes is 14:05.
constexpr uint64_t kDay = 24ull * 3600ull * LocalClock::kTicksPerSecond;
// 2024-06-03 14:05 local.
constexpr uint64_t kJune3 =
    LocalClock::kUnixEpochTicks + 19877ull * kDay + (14ull * 60 + 5) * 60 * LocalClock::kTicksPerSecond;

TEST(GameServicesStore, KeepsTheFirstUnlockTimeAndEveryScoreAcrossReopening) {
    const auto path = FreshFolder("store") / "gameservices.db";
    {
        GameServicesStore store(path);
        ASSERT_TRUE(store.IsOpen());
        store.ReportProgress("ACH-A", 40.0, kJune3);
        // Progress short of 100 leaves the unlock time at 0, which stands for locked.
        EXPECT_EQ(store.FindAchievement("ACH-A")->unlockedAt, 0u);
        store.ReportProgress("ACH-A", 100.0, kJune3 + kDay);
        // Neither a second 100 nor a later 10 may change the record: the time stays at kJune3 +
        // kDay and the progress at 100.
        store.ReportProgress("ACH-A", 100.0, kJune3 + 2 * kDay);
        store.ReportProgress("ACH-A", 10.0, kJune3 + 3 * kDay);
        // The best score is neither first nor last. The 500 is reported last but stamped earlier
        // than the 900, so latest follows the order of reporting and not the time stamp.
        for (int64_t score : {300, 900, 500}) {
            store.ReportScore("LB", score, kJune3 + static_cast<uint64_t>(score));
        }
    }
    GameServicesStore reopened(path);
    const auto achievement = reopened.FindAchievement("ACH-A");
    ASSERT_TRUE(achievement);
    EXPECT_EQ(achievement->unlockedAt, kJune3 + kDay);
    EXPECT_DOUBLE_EQ(achievement->progress, 100.0);
    EXPECT_FALSE(reopened.FindAchievement("ACH-B"));

    const GameServicesStore::Standing standing = reopened.StandingOn("LB");
    ASSERT_TRUE(standing.best && standing.latest);
    EXPECT_EQ(standing.best->score, 900);
    EXPECT_EQ(standing.best->reportedAt, kJune3 + 900);
    EXPECT_EQ(standing.latest->score, 500);
    // Among 900, 500 and 300 the latest score, 500, comes second.
    EXPECT_EQ(standing.latestRank, 2);
    EXPECT_EQ(standing.count, 3);
    EXPECT_FALSE(reopened.StandingOn("other").best);
}

TEST(GameServicesStore, IdentifiersAreDataNeverSql) {
    // SQLite keeps a :memory: database without a file, so this test needs no folder.
    GameServicesStore store(":memory:");
    // Pasted into a statement, this would end the quoted value and drop the table; bound as a
    // value it is just an odd name. The scores read back below show that the table is still there.
    const std::string hostile = "x'); DROP TABLE scores; --";
    store.ReportScore(hostile, 7, kJune3);
    store.ReportScore("LB", 1, kJune3);
    ASSERT_EQ(store.Scores(hostile).size(), 1u);
    EXPECT_EQ(store.Scores("LB").size(), 1u);
    store.ReportProgress(hostile, 100.0, kJune3);
    EXPECT_EQ(store.FindAchievement(hostile)->id, hostile);
}

TEST(GameServicesStore, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
    const auto folder = FreshFolder("damaged");
    const auto path = folder / "gameservices.db";
    std::ofstream(path) << "this is not a database, just some bytes that look nothing like one";
    GameServicesStore store(path);
    EXPECT_TRUE(store.IsOpen());
    store.ReportScore("LB", 5, kJune3);
    EXPECT_EQ(store.Scores("LB").size(), 1u);
    // The damaged bytes survive under the first free number, beside the new database.
    EXPECT_TRUE(std::filesystem::exists(folder / "gameservices.db.corrupt-1"));
}

class LocalGameServicesTest : public testing_support::EngineFixture {};

TEST_F(LocalGameServicesTest, SignsInAsTheConfiguredNameAndAsNobodyWithoutOne) {
    struct Case {
        std::string displayName;
        std::string toast;
    };
    engine::LocalGameServicesConfig config;
    // With a delay of 0.5 s there is no answer after 0.4 s, and one after 0.4 + 0.2 = 0.6 s.
    config.signInDelay = 0.5;
    for (const Case& c : {Case{"Ada", "Signed in as Ada"}, Case{"", "Signed in to the game services"}}) {
        SCOPED_TRACE(c.displayName);
        config.displayName = c.displayName;
        engine::LocalGameServices services(config);
        EXPECT_EQ(services.DisplayName(), c.displayName) << "never the machine's own account";

        int answers = 0;
        bool success = false;
        // The callback refers to locals of this pass, so the frames that deliver it must run
        // before the pass ends.
        services.Authenticate([&](bool ok) {
            ++answers;
            success = ok;
        });
        RunFor(0.4);
        EXPECT_EQ(answers, 0);
        RunFor(0.2);
        EXPECT_EQ(answers, 1);
        EXPECT_TRUE(success);
        EXPECT_TRUE(services.IsAuthenticated());
        RunFrames(1);
        engine::Node* toast = engine::FindNode("GameServicesToast/Pill/Message");
        ASSERT_TRUE(toast);
        EXPECT_EQ(toast->GetComponent<engine::Text>()->text(), c.toast);
        // The extra 0.1 s carries the run past the toast's end, and the next pass starts without
        // an old toast to find.
        RunFor(engine::LocalGameServices::kToastSeconds + 0.1);
        EXPECT_FALSE(engine::FindNode("GameServicesToast"));
    }

    config.signInSucceeds = false;
    engine::LocalGameServices offline(config);
    // Starts true, so a false below proves that the callback ran and reported the failure.
    bool success = true;
    offline.Authenticate([&](bool ok) { success = ok; });
    RunFor(0.6);
    EXPECT_FALSE(success);
    EXPECT_FALSE(offline.IsAuthenticated());
}

TEST_F(LocalGameServicesTest, ScreensShowUnlocksAndTheBestScoreWithDateAndRank) {
    // The clock is set before the reports because they are stamped with its time, which the screen
    // later shows.
    clock_->Set(kJune3);
    engine::LocalGameServicesConfig config;
    config.displayName = "Ada";
    config.achievements = {{"ACH-HUNTER", "The Hunter", "Complete six missions"},
                           {"ACH-LOGIN", "Login", "Sign in"}};
    config.leaderboards = {{"LB-MAX", "Max Score", ""}, {"LB-HEAD", "Head Shots", ""}};
    engine::LocalGameServices services(config);
    services.ReportProgress("ACH-HUNTER", 100.0, nullptr);
    services.ReportScore("LB-MAX", 800, nullptr);
    // A day later and a lower score: the best line must keep 800 with its June 3 date, while 650
    // becomes the latest, at rank 2 of 2.
    clock_->Set(kJune3 + kDay);
    services.ReportScore("LB-MAX", 650, nullptr);

    // A missing node gives a text that names the path, so a failed check says what was not found
    // instead of reading through null.
    auto text = [](const std::string& path) {
        engine::Node* node = engine::FindNode(path);
        return node ? node->GetComponent<engine::Text>()->text() : std::string("(missing " + path + ")");
    };
    services.ShowAchievementsUI();
    RunFrames(1);
    EXPECT_TRUE(services.IsScreenShown());
    EXPECT_EQ(text("GameServicesScreen/Title"), "Achievements");
    EXPECT_EQ(text("GameServicesScreen/List/Row0/Title"), "The Hunter");
    EXPECT_EQ(text("GameServicesScreen/List/Row0/Detail"),
              "Complete six missions   -   Unlocked Mon  3 Jun 2024 14:05");
    // ACH-LOGIN was never reported, so its row reads Locked; rows follow the order of the
    // configuration.
    EXPECT_EQ(text("GameServicesScreen/List/Row1/Detail"), "Sign in   -   Locked");

    // Called with the achievements still open: the same node path must now show the leaderboards,
    // so one screen takes the place of the other.
    services.ShowLeaderboardUI();
    RunFrames(1);
    EXPECT_EQ(text("GameServicesScreen/Title"), "Leaderboards");
    EXPECT_EQ(text("GameServicesScreen/List/Row0/Detail"),
              "Best 800 on Mon  3 Jun 2024 14:05   -   latest 650, rank 2 of 2 local scores");
    EXPECT_EQ(text("GameServicesScreen/List/Row1/Detail"), "No score yet");

    // Closes the screen through its own button, as a player would; a frame later both the flag and
    // the node must be gone.
    engine::FindNode("GameServicesScreen/Close")->GetComponent<engine::Button>()->Press();
    RunFrames(1);
    EXPECT_FALSE(services.IsScreenShown());
    EXPECT_FALSE(engine::FindNode("GameServicesScreen"));
}

}  // namespace
