// The mission manager against the advert manager and the game services, each
// on its recording platform double.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "ads/AdsConfig.h"
#include "ads/AdsManager.h"
#include "platform/adnetworks/FakeAdNetworks.h"
#include "platform/core/GameClock.h"
#include "platform/gameservices/FakeGameServices.h"
#include "platform/gameservices/LocalGameServices.h"
#include "profile/PlayerPrefsManager.h"
#include "services/PlayServices.h"

namespace mission_test {
namespace {

// The services own the fakes; the raw pointers here are only for driving and inspecting them.
// Running SetUp again installs new fakes and refreshes the pointers, so none should be kept from
// before.
class MissionServicesTest : public MissionFixture {
  protected:
    void SetUp() override {
        MissionFixture::SetUp();
        auto& networks = engine::Service<engine::AdNetworks>();
        main_ = &networks.InstallMain(std::make_unique<engine::FakeMainAdNetwork>());
        alt_ = &networks.InstallAlt(std::make_unique<engine::FakeAltAdNetwork>());
        video_ = &networks.InstallVideo(std::make_unique<engine::FakeVideoAdNetwork>());
        services_ =
            &engine::Service<engine::GameServices>().Install(std::make_unique<engine::FakeGameServices>());
    }

    // The node is created inactive so that the configuration is applied before the manager wakes.
    // Activating it first would let it start without its settings.
    void StartAds() {
        engine::Node& node = MakeNode("AdsManager", false);
        AdsManager::instance.reset();
        AdsManager& ads = node.AddComponent<AdsManager>();
        AdsConfig::Load(AdsConfig::ShippedPath()).ApplyTo(ads);
        node.SetActive(true);
        RunFrames(2);
    }

    // Follows the same order as StartAds: the ids are set while the node is inactive, and
    // activation comes last.
    void StartPlayServices() {
        engine::Node& node = MakeNode("PlayServices", false);
        PlayServices& services = node.AddComponent<PlayServices>();
        services.maxScoreId = "max-score";
        services.theHunterId = "hunter";
        services.theExecutionerId = "executioner";
        services.bloodThrustId = "blood";
        node.SetActive(true);
        RunFrames(2);
        // Drops whatever was reported during startup, so tests see only the reports they cause.
        services_->achievements.clear();
        services_->scores.clear();
    }

    // Readies the networks as asked, leaves the mission by Retry and names the advert that showed.
    std::string Depart(bool videoReady, bool altReady) {
        OpenMission(0);
        RunFor(3.5);  // past the alt network's re-request after a show
        video_->SetReady(videoReady ? std::vector<std::string>{""} : std::vector<std::string>{});
        engine::FakeMainInterstitial* mainAd = main_->interstitial();
        // The main network is loaded whatever the arguments say, which makes it the one to fall
        // back on. The pointer may be null when no manager has requested an advert.
        if (mainAd && !mainAd->loaded) {
            mainAd->FinishLoad();
        }
        if (altReady && alt_->interstitial() && !alt_->interstitial()->valid) {
            alt_->interstitial()->FinishLoad();
        }
        RunFrames(2);
        // The show counters keep growing from one departure to the next, so an advert is
        // recognised by a rise over these values, not by the totals.
        const size_t videoShows = video_->shows.size();
        const int altShows = *alt_->interstitialShows;
        const int mainShows = mainAd ? mainAd->shows : 0;
        manager().RetryButton();
        // Read before any further frame, so only an advert shown within RetryButton itself counts.
        // Names are appended: two networks showing at once would give "altmain" and fail the
        // comparison.
        std::string shown;
        if (video_->shows.size() > videoShows) {
            shown += "video:" + video_->shows.back().placementId;
        }
        if (*alt_->interstitialShows > altShows) {
            shown += "alt";
        }
        if (mainAd && mainAd->shows > mainShows) {
            shown += "main";
        }
        // Lets the retried scene come up before the caller departs again.
        RunFrames(2);
        return shown.empty() ? "none" : shown;
    }

    engine::FakeMainAdNetwork* main_ = nullptr;
    engine::FakeAltAdNetwork* alt_ = nullptr;
    engine::FakeVideoAdNetwork* video_ = nullptr;
    engine::FakeGameServices* services_ = nullptr;
};

// With all networks ready the turns go video, alt, main and then back to video. With only the main
// network ready, it takes over every turn.
TEST_F(MissionServicesTest, FourDeparturesCycleThroughTheNetworksFromAFreshLaunch) {
    struct Case {
        const char* name;
        bool videoReady;
        bool altReady;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"every network ready", true, true, {"video:", "alt", "main", "video:"}},
        {"only the main network", false, false, {"main", "main", "main", "main"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework calls SetUp and TearDown once per test, not per case, so the loop does it
        // by hand. The last SetUp is paired with the framework's own TearDown.
        TearDown();  // a fresh launch: the cycle starts over
        SetUp();
        StartAds();
        std::vector<std::string> shown;
        for (int departure = 0; departure < 4; ++departure) {
            shown.push_back(Depart(c.videoReady, c.altReady));
        }
        EXPECT_EQ(shown, c.expected);
    }
}

// StartAds is left out on purpose. The counter must stay at 0, so departures without a manager do
// not use up turns in the cycle.
TEST_F(MissionServicesTest, WithoutTheAdManagerDeparturesShowNothingAndKeepTheCycle) {
    for (int departure = 0; departure < 2; ++departure) {
        EXPECT_EQ(Depart(true, true), "none");
    }
    EXPECT_EQ(GameStateManager::adsCounter, 0);
}

TEST_F(MissionServicesTest, PlayShowsTheBannerAndPauseSwapsItForAnInterstitial) {
    StartAds();
    OpenMission(0);
    // The fake finishes a load only when told to, so this has to come before the pause for an
    // interstitial to be available.
    main_->interstitial()->FinishLoad();
    ASSERT_TRUE(main_->banner());
    EXPECT_FALSE(main_->banner()->visible);
    manager().OkButton();
    EXPECT_TRUE(main_->banner()->visible);
    manager().PauseGame();
    EXPECT_FALSE(main_->banner()->visible);
    // An empty list counts as 0 shows, which fails the check instead of reading front() from
    // nothing.
    EXPECT_EQ(main_->interstitials.size() >= 1 ? (*main_->interstitials.front())->shows : 0, 1);
    EXPECT_EQ(engine::GameClock::speed, 0.0);
    manager().ResumeGame();
    EXPECT_TRUE(main_->banner()->visible);
    manager().LevelCompleted();
    EXPECT_FALSE(main_->banner()->visible);
}

TEST_F(MissionServicesTest, RewardFlagsAreTakenOnceAndGrantTheirReward) {
    // Set before the scene opens, because the mission takes its reward from this list when it is
    // built.
    missions[0].cash = 200;
    InstallReporter();
    StartAds();
    OpenMission(0);
    manager().OkButton();
    manager().LevelCompleted();
    ASSERT_EQ(PlayerPrefsManager::GetCash(), 200);
    // Setting the flag by hand takes the place of a watched video. The balance goes from 200 to
    // 400 and not to 600 although three frames run, because the flag is cleared when the reward is
    // granted.
    AdsManager::instance->doubleReward = true;
    RunFrames(3);
    EXPECT_FALSE(AdsManager::instance->doubleReward);
    EXPECT_EQ(PlayerPrefsManager::GetCash(), 400);
    EXPECT_EQ(TextOf("Mission/Complete/Cash"), "Cash earned : 400");

    OpenMission(1);
    // Cleared after opening, so the start event is not in the list compared below.
    analytics->events.clear();
    manager().OkButton();
    manager().LevelFailed();
    // The skip reward turns the failed mission into a completed one, which is why level_complete
    // follows level_fail.
    AdsManager::instance->skipLevel = true;
    RunFrames(3);
    EXPECT_FALSE(AdsManager::instance->skipLevel);
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"level_fail", "level_complete"}));
    EXPECT_TRUE(Shown("Mission/Complete"));
}

TEST_F(MissionServicesTest, RewardedVideoButtonsPreferTheVideoNetworkThenTheMainNetwork) {
    StartAds();
    OpenMission(0);
    manager().LevelCompleted();

    video_->SetReady({"", "rewardedVideo"});
    manager().DoubleRewardVideo();
    ASSERT_EQ(video_->shows.size(), 1u);
    // With nothing ready on the video network, the next request has to go to the main one.
    video_->SetReady({});

    main_->video.FinishLoad();
    manager().DoubleRewardVideo();
    EXPECT_EQ(main_->video.shows, 1);
    // Both buttons share the main network's single video, so the purpose recorded with the request
    // tells which reward it is for.
    EXPECT_EQ(AdsManager::instance->mainRewardPurpose, RewardPurpose::DoubleReward);

    // The earlier show used up the loaded video, so it must be loaded again before the next
    // request.
    main_->video.FinishLoad();
    manager().SkipLevelWatchVideo();
    EXPECT_EQ(main_->video.shows, 2);
    EXPECT_EQ(AdsManager::instance->mainRewardPurpose, RewardPurpose::SkipLevel);

    manager().SkipLevelWatchVideo();  // nothing loaded now
    EXPECT_EQ(TextOf("Mission/Dialog/Panel/Message"), "Rewarded video can not loaded");
}

TEST_F(MissionServicesTest, OutcomesReportTheBalanceAndCompletionChecksTheAchievements) {
    // openBefore is the stored progress before the win, and current is the zero-based mission
    // played. In the first case, winning index 4 with 5 open raises the progress to 6, the value
    // that goes with "hunter".
    struct Case {
        int openBefore;
        int current;
        std::vector<engine::FakeGameServices::Report> achievements;
    };
    const Case cases[] = {
        {5, 4, {{"hunter", 100}}},        // the 5th mission first completed opens the 6th
        {6, 2, {{"hunter", 100}}},        // again while the value is still 6
        {10, 9, {{"executioner", 100}}},  //
        {15, 14, {{"blood", 100}}},       //
        {7, 6, {}},                       //
    };
    // Sixteen missions give index 14, the highest one played here, a following mission to open.
    missions.assign(16, MissionSpec{true, 1.0f, 0.0f, 100});
    StartPlayServices();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openBefore);
        services_->achievements.clear();
        services_->scores.clear();
        PlayerPrefsManager::SetLevelsOfStory_One(c.openBefore);
        OpenMission(c.current);
        manager().LevelCompleted();
        EXPECT_EQ(services_->achievements, c.achievements);
        ASSERT_EQ(services_->scores.size(), 1u);
        EXPECT_EQ(services_->scores[0].id, "max-score");
        // Compared with the stored balance rather than a fixed sum, because cash carries over from
        // case to case.
        EXPECT_EQ(services_->scores[0].value, PlayerPrefsManager::GetCash());
        // Puts the clock back to normal speed so the next case does not inherit a changed one.
        engine::GameClock::speed = 1.0;
    }

    services_->scores.clear();
    services_->achievements.clear();
    OpenMission(0);
    // A failure still reports the balance once but must not touch the achievements.
    manager().LevelFailed();
    EXPECT_EQ(services_->scores.size(), 1u);
    EXPECT_TRUE(services_->achievements.empty());
}

}  // namespace
}  // namespace mission_test
