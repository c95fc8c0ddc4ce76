/*
 * Checks the game-services facade against a fake platform that records the calls made to it, and
 * checks the configuration file that supplies its identifiers. The fixture installs the fake and
 * loads the shipped configuration, and Start brings the facade up with it. Sign-in is
 * asynchronous: the facade asks, and nothing more happens until the test answers with success or
 * failure. The outcome is then read from the fake's records, the stored player name and the log.
 */
#include "services/PlayServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "menus/TopBarScript.h"
#include "platform/gameservices/FakeGameServices.h"
#include "platform/ui/Text.h"
#include "profile/PlayerPrefsManager.h"
#include "services/ServicesConfig.h"
#include "support/EngineFixture.h"

namespace {

using engine::FakeGameServices;
using engine::Log;

// Compares whole lines, so a message that merely contains the text is not counted. Tests use the
// count to show that something was logged exactly once.
int CountLog(const std::string& text) {
    return static_cast<int>(std::count_if(Log::Lines().begin(), Log::Lines().end(),
                                          [&](const Log::Line& line) { return line.text == text; }));
}

class PlayServicesTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The service owns the fake. The raw pointer only observes it and must be taken again
        // whenever a new fake is installed, as SetUp does.
        platform_ = &engine::Service<engine::GameServices>().Install(std::make_unique<FakeGameServices>());
        config_ = ServicesConfig::Load(ServicesConfig::ShippedPath());
    }

    PlayServices& Start() {
        // The node is made inactive so that the identifiers are in place before the component
        // starts. Activating it and running one frame then configures the platform and sends the
        // first sign-in request, which is left unanswered.
        engine::Node& node = MakeNode("PlayServices", false);
        PlayServices& services = node.AddComponent<PlayServices>();
        config_.ApplyTo(services);
        node.SetActive(true);
        RunFrames(1);
        return services;
    }

    FakeGameServices* platform_ = nullptr;
    ServicesConfig config_;
};

TEST_F(PlayServicesTest, AFreshProfilesFirstSignInTakesTheDisplayNameOnceAndReportsLogin) {
    PlayerPrefsManager::SetIsPlayerNameSet(1);  // as start-up leaves a fresh profile
    engine::Node& bar = MakeNode("TopBar");
    TopBarScript& topBar = bar.AddComponent<TopBarScript>();
    topBar.nameText = bar.AddComponent<engine::Text>();

    PlayServices& services = Start();
    EXPECT_EQ(platform_->calls, (std::vector<std::string>{"Configure", "DebugLogging off", "Activate"}));
    ASSERT_EQ(platform_->authentications, 1);
    platform_->AnswerSignIn(true);

    EXPECT_EQ(PlayerPrefsManager::GetPlayerName(), "Sharpshooter");
    EXPECT_EQ(PlayerPrefsManager::GetIsPlayerNameSet(), 3);
    EXPECT_EQ(topBar.nameText->text(), "Sharpshooter");
    EXPECT_EQ(platform_->achievements, (std::vector<FakeGameServices::Report>{{config_.loginId, 100.0}}));
    EXPECT_EQ(CountLog("Login Successfully"), 1);

    // Signing in again in the same run changes nothing.
    platform_->displayName = "Someone Else";
    // The display name was changed just before this, so a second sign-in that took the name again
    // would overwrite the stored one. The request count staying at 1 shows that the platform is
    // not even asked.
    services.SignIn();
    EXPECT_EQ(platform_->authentications, 1);
    EXPECT_TRUE(Log::Contains("Already Authenticated............."));
    EXPECT_EQ(PlayerPrefsManager::GetPlayerName(), "Sharpshooter");
    EXPECT_EQ(platform_->achievements.size(), 1u);
}

TEST_F(PlayServicesTest, AnAccountWithoutANameLeavesTheFreshPlayerUnnamedButStillReportsLogin) {
    PlayerPrefsManager::SetPlayerName("Soldier");
    PlayerPrefsManager::SetIsPlayerNameSet(1);
    // An empty display name must not replace "Soldier" or move the flag from 1 to 3, as a usable
    // name would.
    platform_->displayName = "";
    Start();
    platform_->AnswerSignIn(true);
    EXPECT_EQ(PlayerPrefsManager::GetPlayerName(), "Soldier");
    EXPECT_EQ(PlayerPrefsManager::GetIsPlayerNameSet(), 1) << "the name hint keeps inviting a choice";
    EXPECT_EQ(platform_->achievements, (std::vector<FakeGameServices::Report>{{config_.loginId, 100.0}}));
    EXPECT_EQ(CountLog("Login Successfully"), 1);
}

TEST_F(PlayServicesTest, ANameThePlayerChoseSurvivesSignInAndAFailedSignInOnlyLogs) {
    PlayerPrefsManager::SetPlayerName("Ada");
    // A flag of 3 marks the name as settled, so the later successful sign-in keeps "Ada" although
    // the account has a display name of its own.
    PlayerPrefsManager::SetIsPlayerNameSet(3);
    PlayServices& services = Start();
    platform_->AnswerSignIn(false);
    EXPECT_EQ(CountLog("Error in Login"), 1);
    EXPECT_TRUE(platform_->achievements.empty());

    // Reports still go to the platform while signed out.
    services.Leaderboard_MaxScore(1234);
    services.Achivement_TheHunter(100);
    EXPECT_EQ(platform_->scores, (std::vector<FakeGameServices::Report>{{config_.maxScoreId, 1234.0}}));
    EXPECT_EQ(platform_->achievements, (std::vector<FakeGameServices::Report>{{config_.theHunterId, 100.0}}));

    // A failed attempt does not block another: this one asks the platform again, and the success
    // is logged once.
    services.SignIn();
    platform_->AnswerSignIn(true);
    EXPECT_EQ(PlayerPrefsManager::GetPlayerName(), "Ada");
    EXPECT_EQ(CountLog("Login Successfully"), 1);
}

TEST_F(PlayServicesTest, PlatformScreensOpenAtOnceWhenSignedInAndAfterASuccessfulSignInOtherwise) {
    struct Case {
        // A member function pointer lets one body test both screens. The calls below need their
        // parentheses, because a call binds tighter than the .* operator.
        void (PlayServices::*open)();
        std::string screen;
    };
    for (const Case& c : {Case{&PlayServices::ShowLeaderboardUI, "leaderboards"},
                          Case{&PlayServices::ShowAchievementUI, "achievements"}}) {
        SCOPED_TRACE(c.screen);
        // Rebuilding the fixture by hand gives each screen a new fake whose counts start at zero.
        // The framework's own teardown then closes the last round.
        TearDown();
        SetUp();
        PlayServices& services = Start();
        platform_->AnswerSignIn(false);  // the start-up sign-in failed: signed out

        (services.*c.open)();
        // The start-up request and this one make 2. The next opening asks a third time and
        // succeeds, which shows the screen. The last opening finds the player signed in, so the
        // count stays at 3 and the same screen is recorded twice.
        EXPECT_EQ(platform_->authentications, 2);
        platform_->AnswerSignIn(false);
        EXPECT_TRUE(platform_->screens.empty()) << "a failed sign-in opens nothing";

        (services.*c.open)();
        platform_->AnswerSignIn(true);
        EXPECT_EQ(platform_->screens, std::vector<std::string>{c.screen});
        EXPECT_TRUE(platform_->achievements.empty()) << "this sign-in reports no Login";

        (services.*c.open)();
        EXPECT_EQ(platform_->authentications, 3);
        EXPECT_EQ(platform_->screens, (std::vector<std::string>{c.screen, c.screen}));
    }
}

TEST_F(PlayServicesTest, ReportsUseTheConfiguredIdentifiersAndLeaderboardErrorsAreIgnored) {
    // The start-up sign-in is never answered in this test, so these reports also show that
    // reporting does not wait for it.
    PlayServices& services = Start();
    services.Achivement_Collector(100);
    services.Achivement_TheExecutioner(100);
    services.Achivement_BloodThrust(100);
    services.Leaderboard_HeadShots(42);
    EXPECT_EQ(platform_->achievements,
              (std::vector<FakeGameServices::Report>{{config_.collectorId, 100.0},
                                                     {config_.theExecutionerId, 100.0},
                                                     {config_.bloodThrustId, 100.0}}));
    EXPECT_EQ(platform_->scores, (std::vector<FakeGameServices::Report>{{config_.headShotsId, 42.0}}));
    // From here the fake fails score reports. The facade must keep that failure from its caller,
    // since a lost score should not interrupt the game.
    platform_->failScores = true;
    EXPECT_NO_THROW(services.Leaderboard_HeadShots(43));
    EXPECT_NO_THROW(services.Leaderboard_MaxScore(500));
}

TEST_F(PlayServicesTest, ALaterFacadeRemovesItselfAndTheFirstOutlivesSceneLoads) {
    PlayServices& first = Start();
    engine::Node& second = MakeNode("PlayServices2");
    second.AddComponent<PlayServices>();
    // A Ref turns false once its node is destroyed, so it can be tested safely after the duplicate
    // has removed its whole node. The single sign-in request shows that the duplicate never asked
    // for one.
    engine::Ref<engine::Node> secondRef(second);
    RunFrames(2);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(PlayServices::instance.get(), &first);
    EXPECT_EQ(platform_->authentications, 1);
    engine::LoadScene("Test");
    RunFrames(1);
    EXPECT_EQ(PlayServices::instance.get(), &first);
}

TEST(ServicesConfig, ShippedFileHasSevenIdentifiersAndBadOnesAreRefused) {
    const ServicesConfig shipped = ServicesConfig::Load(ServicesConfig::ShippedPath());
    const std::vector<std::string> ids = {
        shipped.loginId,       shipped.collectorId, shipped.theHunterId, shipped.theExecutionerId,
        shipped.bloodThrustId, shipped.headShotsId, shipped.maxScoreId};
    for (const std::string& id : ids) {
        EXPECT_EQ(id.size(), ServicesConfig::kIdentifierLength) << id;
    }
    // Five achievements and two leaderboards make up the seven identifiers above.
    EXPECT_EQ(shipped.localBackend.achievements.size(), 5u);
    EXPECT_EQ(shipped.localBackend.leaderboards.size(), 2u);

    std::ifstream file(ServicesConfig::ShippedPath());
    const std::string good((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    struct Bad {
        std::string from, to, entry;
    };
    for (const Bad& bad : {Bad{shipped.loginId, "SHORT", "achievements.Login.id"},
                           Bad{"\"gameservices.db\"", "\"../elsewhere.db\"", "localBackend.storeFile"},
                           // The profile's own files: the lock, the profile, its journal, what is set aside.
                           Bad{"\"gameservices.db\"", "\"profile.lock\"", "localBackend.storeFile"},
                           Bad{"\"gameservices.db\"", "\"profile.db\"", "localBackend.storeFile"},
                           Bad{"\"gameservices.db\"", "\"profile.db-wal\"", "localBackend.storeFile"},
                           Bad{"\"gameservices.db\"", "\"profile.db.corrupt-1\"", "localBackend.storeFile"},
                           Bad{"\"MaxScore\"", "\"Max\"", "leaderboards.MaxScore"}}) {
        std::string text = good;
        // Each case damages one spot in the otherwise good file, so the error can only come from
        // that entry. If the shipped file no longer holds the searched text, find returns npos and
        // replace throws std::out_of_range outside the try, so the test fails instead of passing
        // on an undamaged file.
        text.replace(text.find(bad.from), bad.from.size(), bad.to);
        try {
            ServicesConfig::Parse(text, "services.json");
            ADD_FAILURE() << bad.entry << " was accepted";
        } catch (const ServicesConfigError& error) {
            // The message must name both the file and the exact entry, so that whoever edits the
            // configuration knows where to look.
            EXPECT_NE(std::string(error.what()).find("services.json: " + bad.entry), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
