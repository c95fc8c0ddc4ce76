/*
 * Drives AdsManager against fake advert networks and checks what it requests, shows, logs and
 * rewards. The fixture installs the fakes and loads the shipped configuration; a test then starts
 * a manager, finishes or fails loads by hand through the fakes, advances simulated time and reads
 * back the recorded requests and shows. Flags on the manager and lines in the shared engine log
 * reveal the rest, so several tests clear the log before the part they measure. The last test
 * needs no engine and checks how the configuration file is parsed and refused.
 */
#include "ads/AdsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdsConfig.h"
#include "platform/adnetworks/FakeAdNetworks.h"
#include "platform/core/GameClock.h"
#include "profile/PlayerPrefsManager.h"
#include "support/EngineFixture.h"

namespace {

using engine::Log;

// Counts lines equal to the text as a whole; a line that merely contains it does not count.
int CountLog(const std::string& text) {
    return static_cast<int>(std::count_if(Log::Lines().begin(), Log::Lines().end(),
                                          [&](const Log::Line& line) { return line.text == text; }));
}

// Holds the fakes and the configuration, and starts managers on request, so that a test can also
// set one up in its own way.
class AdsManagerTest : public testing_support::EngineFixture {
  protected:
    // The fakes go in before a manager exists, because its first frame already initialises the
    // networks and sends requests. Ownership moves to the network service; the fixture keeps only
    // the returned addresses. Running this again points them at new fakes.
    void SetUp() override {
        EngineFixture::SetUp();
        auto& networks = engine::Service<engine::AdNetworks>();
        main_ = &networks.InstallMain(std::make_unique<engine::FakeMainAdNetwork>());
        alt_ = &networks.InstallAlt(std::make_unique<engine::FakeAltAdNetwork>());
        video_ = &networks.InstallVideo(std::make_unique<engine::FakeVideoAdNetwork>());
        config_ = AdsConfig::Load(AdsConfig::ShippedPath());
    }

    // A manager configured from the shipped data/ads.json, past its first frame.
    AdsManager& StartManager(AdMode mode = AdMode::TestMode) {
        // Configured before it first becomes active, as its template does.
        engine::Node& node = MakeNode("AdsManager", false);
        AdsManager& manager = node.AddComponent<AdsManager>();
        config_.ApplyTo(manager);
        // Must follow ApplyTo so that the mode asked for by the test wins over the one in the
        // file.
        manager.adMode = mode;
        node.SetActive(true);
        // The banner and the first requests come into being in this frame, not on activation.
        RunFrames(1);
        return manager;
    }

    // Borrowed pointers, owned by the network service and replaced by each SetUp; a copy kept from
    // before a second SetUp must not be used.
    engine::FakeMainAdNetwork* main_ = nullptr;
    engine::FakeAltAdNetwork* alt_ = nullptr;
    engine::FakeVideoAdNetwork* video_ = nullptr;
    AdsConfig config_;
};

TEST_F(AdsManagerTest, FirstFrameInitialisesAndPreloadsEachKindWithTheModesIdentifiers) {
    // Pointers to members let one loop body compare the same four identifiers for both modes: the
    // case names the field and config_ supplies the value.
    struct Case {
        AdMode mode;
        std::string AdsConfig::*app;
        std::string AdsConfig::*banner;
        std::string AdsConfig::*interstitial;
        std::string AdsConfig::*video;
    };
    for (const Case& c : {Case{AdMode::TestMode, &AdsConfig::testAppId, &AdsConfig::testBannerUnitId,
                               &AdsConfig::testInterstitialUnitId, &AdsConfig::testRewardVideoUnitId},
                          Case{AdMode::LiveMode, &AdsConfig::appId, &AdsConfig::bannerUnitId,
                               &AdsConfig::interstitialUnitId, &AdsConfig::rewardVideoUnitId}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        TearDown();  // a fresh launch per mode
        // The test framework has already run SetUp once and will run TearDown once after the body,
        // so this tear down and set up pair keeps the calls balanced: three of each for two modes.
        SetUp();
        AdsManager& manager = StartManager(c.mode);
        EXPECT_EQ(manager.testMode, c.mode == AdMode::TestMode);
        // Comparing with a one-element list also proves that the network was initialised once and
        // not twice.
        EXPECT_EQ(main_->initializedWith, std::vector<std::string>{config_.*c.app});
        ASSERT_TRUE(main_->banner());
        EXPECT_EQ(main_->banner()->unitId(), config_.*c.banner);
        EXPECT_EQ(main_->bannerPositions.back(), engine::MainAdPosition::Top);
        EXPECT_FALSE(main_->banner()->visible) << "the banner shows only when a mission begins";
        ASSERT_TRUE(main_->interstitial());
        EXPECT_EQ(main_->interstitial()->unitId(), config_.*c.interstitial);
        ASSERT_EQ(main_->video.loads.size(), 1u);
        EXPECT_EQ(main_->video.loads[0].unitId, config_.*c.video);
        // The main network has a single rewarded video object that is loaded again and again, so
        // the manager points at it and repeated requests appear as entries in loads. Interstitials
        // differ: each request creates a new object.
        EXPECT_EQ(manager.rewardBasedVideo, &main_->video);
        // AltAdNetwork: the configured placement in both modes; its rewarded video waits for a show.
        ASSERT_EQ(alt_->interstitials.size(), 1u);
        EXPECT_EQ(alt_->interstitial()->placementId(), config_.altInterstitialPlacementId);
        EXPECT_EQ(alt_->interstitial()->loads, 1);
        EXPECT_TRUE(alt_->rewardedVideos.empty());
    }
}

TEST_F(AdsManagerTest, EveryRequestCarriesTheTargetingAndTheConsentOfThatMoment) {
    AdsManager& manager = StartManager();
    // A copy of the first banner request, taken before the consent changes below.
    const engine::MainAdRequest fresh = main_->banner()->requests.at(0);
    EXPECT_EQ(fresh.testDevices,
              (std::vector<std::string>{engine::MainAdRequest::kTestDeviceSimulator, config_.testDeviceId}));
    EXPECT_EQ(fresh.keywords, std::vector<std::string>{"game"});
    EXPECT_EQ(fresh.gender, engine::MainAdGender::Male);
    EXPECT_EQ(fresh.birthday, (engine::MainAdDate{1985, 1, 1}));
    EXPECT_EQ(fresh.childDirected, false);
    EXPECT_EQ(fresh.Extra("color_bg"), "9B30FF");
    EXPECT_EQ(fresh.Extra("npa"), "0");
    EXPECT_EQ(main_->interstitial()->requests.at(0).Extra("npa"), "0");
    EXPECT_EQ(main_->video.loads.at(0).request.Extra("npa"), "0");

    // Changing the stored value after start shows that consent is read each time a request is
    // built. A value cached at start would still give "0" here.
    PlayerPrefsManager::SetGDPRValue(1);
    EXPECT_EQ(manager.CreateAdRequest().Extra("npa"), "1");
    manager.ShowMainRewardBasedVideo(RewardPurpose::MainMenu);  // not loaded: still re-requests
    EXPECT_EQ(main_->video.loads.back().request.Extra("npa"), "1");
}

TEST_F(AdsManagerTest, ASecondManagerRemovesItselfWithoutTouchingTheNetworks) {
    AdsManager& first = StartManager();
    // Drops the first manager's start-up lines, so that whatever is logged from here on comes from
    // the second one's short life.
    Log::Clear();
    engine::Node& second = MakeNode("AdsManager2");
    second.AddComponent<AdsManager>();
    // The reference turns false once the node is destroyed, which makes the removal testable
    // without touching a dead node.
    engine::Ref<engine::Node> secondRef(second);
    RunFrames(2);

    EXPECT_FALSE(secondRef);
    EXPECT_EQ(AdsManager::instance.get(), &first);
    // The counts still stand at one each from the first manager's start, so the second neither
    // initialised nor requested anything.
    EXPECT_EQ(main_->initializedWith.size(), 1u);
    EXPECT_EQ(main_->interstitials.size(), 1u);
    EXPECT_EQ(alt_->interstitials.size(), 1u);
    EXPECT_EQ(CountLog("InterstitialAdTest was destroyed!"), 1);
    EXPECT_EQ(CountLog("AdViewTest was destroyed!"), 1);
    // Its own two teardown lines are all it says: nothing of the first manager's is released or re-requested.
    std::vector<std::string> said;
    for (const Log::Line& line : Log::Lines()) {
        said.push_back(line.text);
    }
    EXPECT_EQ(said,
              (std::vector<std::string>{"InterstitialAdTest was destroyed!", "AdViewTest was destroyed!"}));

    // The first goes on working, across a scene load too.
    engine::LoadScene("Test");
    RunFrames(1);
    ASSERT_TRUE(AdsManager::instance);
    // With the load finished, a working manager shows the advert and does not log the "not ready"
    // line, which is why the count below must be zero.
    main_->interstitial()->FinishLoad();
    AdsManager::instance->ShowMainInterstitial();
    EXPECT_EQ(CountLog("Interstitial is not ready yet"), 0);
}

// The two checks bracket the delay: at 1.9 s there is still one interstitial, at 1.9 + 0.2 = 2.1 s
// there are two.
TEST_F(AdsManagerTest, ShowMainInterstitialReRequestsTwoGameSecondsLaterLoadedOrNot) {
    AdsManager& manager = StartManager();
    manager.ShowMainInterstitial();
    EXPECT_TRUE(Log::Contains("Interstitial is not ready yet"));
    RunFor(1.9);
    EXPECT_EQ(main_->interstitials.size(), 1u);
    RunFor(0.2);
    EXPECT_EQ(main_->interstitials.size(), 2u);
    // interstitial() gives the newest object, while the interstitials list keeps an entry for each
    // one created. The new object has been asked to load once.
    EXPECT_EQ(main_->interstitial()->requests.size(), 1u);
    // An entry in the list points to a flag that is true while its advert exists and false after
    // its release, so it can be read even when the advert is gone.
    EXPECT_FALSE(*main_->interstitials[0]) << "the unshown previous interstitial is released";
}

// Both delays are measured on the game clock. Ten seconds at speed 0 add nothing to them; after
// the clock restarts, the main request falls due at 2 s and the alt one at 3 s, hence one new
// advert at 2.1 s and the other at 3.1 s.
TEST_F(AdsManagerTest, ReRequestsWaitWhileTheGameClockIsStopped) {
    AdsManager& manager = StartManager();
    alt_->interstitial()->FinishLoad();
    // The alt network's load result reaches the manager with a frame, so availability is checked
    // only after one has run.
    RunFrames(1);
    ASSERT_TRUE(manager.IsAltInterstitialAvailable());
    manager.ShowAltInterstitial();
    manager.ShowMainInterstitial();
    engine::GameClock::speed = 0.0;  // the pause screen
    RunFor(10.0);
    EXPECT_EQ(alt_->interstitials.size(), 1u);
    EXPECT_EQ(main_->interstitials.size(), 1u);
    engine::GameClock::speed = 1.0;
    RunFor(2.1);
    EXPECT_EQ(main_->interstitials.size(), 2u);
    EXPECT_EQ(alt_->interstitials.size(), 1u);
    RunFor(1.0);
    EXPECT_EQ(alt_->interstitials.size(), 2u);
}

// Each call schedules its own request, even the one that finds nothing to show. Calls at 0 s and 1
// s fall due at 3 s and 4 s; the check at 1.0 + 3.1 = 4.1 s therefore finds the first advert plus
// two more.
TEST_F(AdsManagerTest, ShowAltInterstitialTwiceWithinThreeSecondsShowsOnceAndReRequestsTwice) {
    AdsManager& manager = StartManager();
    alt_->interstitial()->FinishLoad();
    RunFrames(1);
    EXPECT_TRUE(Log::Contains("Interstitial ad loaded."));
    manager.ShowAltInterstitial();
    // Showing uses up the loaded advert at once, so the second call has nothing to show and the
    // show count stays at one.
    EXPECT_FALSE(manager.IsAltInterstitialAvailable());
    RunFor(1.0);
    manager.ShowAltInterstitial();
    EXPECT_EQ(*alt_->interstitialShows, 1);
    RunFor(3.1);
    EXPECT_EQ(alt_->interstitials.size(), 3u);
    EXPECT_EQ(*alt_->interstitialShows, 1);
}

TEST_F(AdsManagerTest, AShownAdvertIsKeptApartFromTheOneRequestedAfterIt) {
    AdsManager& manager = StartManager();
    // MainAdNetwork: the re-request 2 s later leaves the advert on screen alone.
    main_->interstitial()->FinishLoad();
    // Kept because interstitial() will return the newer advert after the re-request, and it is the
    // shown one that has to be closed.
    engine::FakeMainInterstitial* shownMain = main_->interstitial();
    manager.ShowMainInterstitial();
    RunFor(2.1);
    ASSERT_EQ(main_->interstitials.size(), 2u);
    EXPECT_TRUE(*main_->interstitials[0]) << "still on screen";
    shownMain->Close();
    // The release is checked a frame after the close. The entry for the newer advert must stay
    // true, or the close would have taken the wrong one.
    RunFrames(1);
    EXPECT_FALSE(*main_->interstitials[0]);
    EXPECT_TRUE(*main_->interstitials[1]);

    // AltAdNetwork: the shown one's close releases it, not the newer loaded one.
    alt_->interstitial()->FinishLoad();
    RunFrames(1);
    engine::FakeAltInterstitialAd* shownAlt = alt_->interstitial();
    manager.ShowAltInterstitial();
    RunFor(3.1);
    ASSERT_EQ(alt_->interstitials.size(), 2u);
    // The second advert is loaded while the first is still open, which is the situation where a
    // close handler could release the wrong object.
    alt_->interstitial()->FinishLoad();
    RunFrames(1);
    shownAlt->Close();
    // The activity ends after a close, the normal order, so the warning about a missing close must
    // not appear in the log.
    shownAlt->DestroyActivity();
    RunFrames(2);
    EXPECT_FALSE(*alt_->interstitials[0]);
    EXPECT_TRUE(*alt_->interstitials[1]);
    EXPECT_TRUE(manager.IsAltInterstitialAvailable());
    EXPECT_TRUE(Log::Contains("Interstitial ad did close."));
    EXPECT_FALSE(Log::Contains("Interstitial activity destroyed without being closed first."));
    // The advert requested later is still usable after the first one's close, which brings the
    // show count to two.
    manager.ShowAltInterstitial();
    EXPECT_EQ(*alt_->interstitialShows, 2);
}

// The close event decides the reward. The first advert is closed and then loses its activity, and
// the flag is raised; the second loses its activity with no close, and the flag stays down.
TEST_F(AdsManagerTest, AltRewardedVideoRewardsOnCloseAndNotWhenItsActivityEndsWithoutOne) {
    AdsManager& manager = StartManager();
    manager.ShowAltRewardedVideo(RewardPurpose::SkipLevel);  // nothing loaded: only the request 3 s later
    RunFor(3.1);
    ASSERT_EQ(alt_->rewardedVideos.size(), 1u);
    EXPECT_EQ(alt_->rewardedVideo()->placementId(), config_.altRewardVideoPlacementId);

    alt_->rewardedVideo()->FinishLoad();
    RunFrames(1);
    ASSERT_TRUE(manager.IsAltRewardedVideoAvailable());
    // Taken before the show, since a later request will put another object behind rewardedVideo().
    engine::FakeAltRewardedVideoAd* closed = alt_->rewardedVideo();
    manager.ShowAltRewardedVideo(RewardPurpose::SkipLevel);
    EXPECT_EQ(manager.altRewardPurpose, RewardPurpose::SkipLevel);
    closed->Close();  // closed early: the network still counts it
    closed->DestroyActivity();
    RunFrames(1);
    EXPECT_TRUE(manager.skipLevel);
    EXPECT_FALSE(Log::Contains("Rewarded video activity destroyed without being closed first."));

    // Clears the flag from the first advert, then waits out the three seconds after its show so
    // that a new video has been requested and can be loaded.
    manager.RewardToFalse();
    RunFor(3.1);
    alt_->rewardedVideo()->FinishLoad();
    RunFrames(1);
    engine::FakeAltRewardedVideoAd* abandoned = alt_->rewardedVideo();
    manager.ShowAltRewardedVideo(RewardPurpose::DoubleReward);
    abandoned->DestroyActivity();
    RunFrames(1);
    // The purpose was given with the show, yet without a close no flag may be raised for it.
    EXPECT_FALSE(manager.doubleReward);
    EXPECT_TRUE(Log::Contains("Rewarded video activity destroyed without being closed first."));
    EXPECT_TRUE(Log::Contains("Game should resume. User should not get a reward."));
}

// Codes 1 to 7 map to the flags in the order of the list, so code 3 raises flags[2], doubleReward,
// and no other. Purposes 0 and 8 lie just outside the range and must raise none.
TEST_F(AdsManagerTest, EachPurposeCodeRaisesItsOwnFlagOnTheMainNetworkReward) {
    struct Case {
        int purpose;
        bool AdsManager::*flag;
    };
    // The order matters: position plus one is the purpose code.
    const std::vector<bool AdsManager::*> flags = {
        &AdsManager::gameplayNativeReward,     &AdsManager::skipLevel,      &AdsManager::doubleReward,
        &AdsManager::characterSelectionReward, &AdsManager::mainMenuReward, &AdsManager::levelSelectionReward,
        &AdsManager::gunSelectionReward};
    AdsManager& manager = StartManager();
    for (int purpose = 0; purpose <= 8; ++purpose) {
        SCOPED_TRACE(purpose);
        // Loaded afresh in every round, because a show without a loaded video does not store the
        // purpose and the reward would then go to an earlier one.
        main_->video.FinishLoad();
        manager.ShowMainRewardBasedVideo(purpose);
        main_->video.Reward("coins", 100);
        for (int code = 1; code <= 7; ++code) {
            EXPECT_EQ(manager.*flags[code - 1], code == purpose) << "flag of code " << code;
        }
        // Flags stay up until cleared; without this the next round would still see the flag of the
        // previous purpose.
        manager.RewardToFalse();
    }
    EXPECT_TRUE(Log::Contains("HandleRewardBasedVideoRewarded event received for 100 coins"));
}

TEST_F(AdsManagerTest, ShowsOfWhatIsNotLoadedOnlyLogAndReRequest) {
    AdsManager& manager = StartManager();
    manager.ShowMainRewardBasedVideo(RewardPurpose::MainMenu);
    EXPECT_TRUE(Log::Contains("Reward based video ad is not ready yet"));
    EXPECT_EQ(manager.mainRewardPurpose, 0) << "the purpose is stored only with a show";
    manager.ShowMainRewardedVideo();
    EXPECT_EQ(main_->video.shows, 0);
    // One load from the first frame and one from each of the two failed shows.
    EXPECT_EQ(main_->video.loads.size(), 3u);

    main_->video.FinishLoad();
    // Set by hand because ShowMainRewardedVideo takes no purpose and leaves the stored one as it
    // is; the reward must then raise the matching flag.
    manager.mainRewardPurpose = RewardPurpose::DoubleReward;
    manager.ShowMainRewardedVideo();  // keeps the stored purpose
    main_->video.Reward();
    EXPECT_TRUE(manager.doubleReward);
}

TEST_F(AdsManagerTest, BannerCallsBeforeTheBannerExistsDoNothing) {
    // Active from the start but with no frame run yet, so the banner does not exist. StartManager
    // would not do here, as it runs the first frame itself.
    AdsManager& manager = MakeNode("AdsManager").AddComponent<AdsManager>();
    manager.ShowMainBanner();
    manager.HideMainBanner();
    EXPECT_FALSE(main_->banner());
    RunFrames(1);
    manager.ShowMainBanner();
    EXPECT_TRUE(main_->banner()->visible);
    manager.HideMainBanner();
    EXPECT_FALSE(main_->banner()->visible);
}

// Each case raises one event on a fake and compares the whole log with the expected lines, so an
// extra, missing or reordered line fails. Closing the rewarded video is the one case that writes
// two.
TEST_F(AdsManagerTest, MainNetworkEventsLogTheirExactLines) {
    StartManager();
    Log::Clear();
    // The table's functions capture these references, so the fakes must outlive the loop; no frame
    // runs in between.
    engine::FakeMainBannerView& banner = *main_->banner();
    engine::FakeMainInterstitial& interstitial = *main_->interstitial();
    engine::FakeMainRewardBasedVideo& video = main_->video;
    struct Case {
        std::function<void()> raise;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {[&] { banner.FinishLoad(); }, {"HandleAdLoaded event received"}},
        {[&] { banner.FailLoad("No fill"); },
         {"HandleFailedToReceiveAd event received with message: No fill"}},
        {[&] { banner.OnAdOpening.Raise(banner, {}); }, {"HandleAdOpened event received"}},
        {[&] { banner.OnAdClosed.Raise(banner, {}); }, {"HandleAdClosed event received"}},
        {[&] { banner.OnAdLeavingApplication.Raise(banner, {}); },
         {"HandleAdLeftApplication event received"}},
        {[&] { interstitial.FinishLoad(); }, {"HandleInterstitialLoaded event received"}},
        {[&] { interstitial.FailLoad("Timeout"); },
         {"HandleInterstitialFailedToLoad event received with message: Timeout"}},
        {[&] { interstitial.OnAdOpening.Raise(interstitial, {}); },
         {"HandleInterstitialOpened event received"}},
        {[&] { interstitial.Close(); }, {"HandleInterstitialClosed event received"}},
        {[&] { interstitial.OnAdLeavingApplication.Raise(interstitial, {}); },
         {"HandleInterstitialLeftApplication event received"}},
        {[&] { video.FinishLoad(); }, {"HandleRewardBasedVideoLoaded event received"}},
        {[&] { video.FailLoad("No fill"); },
         {"HandleRewardBasedVideoFailedToLoad event received with message: No fill"}},
        {[&] { video.OnAdOpening.Raise(video, {}); }, {"HandleRewardBasedVideoOpened event received"}},
        {[&] { video.OnAdStarted.Raise(video, {}); }, {"HandleRewardBasedVideoStarted event received"}},
        {[&] { video.Close(); }, {"HandleRewardBasedVideoClosed event received", "Closed Or Something else"}},
        {[&] { video.Reward("Coins", 2.5); },
         {"HandleRewardBasedVideoRewarded event received for 2.5 Coins"}},
        {[&] { video.OnAdLeavingApplication.Raise(video, {}); },
         {"HandleRewardBasedVideoLeftApplication event received"}},
    };
    for (const Case& c : cases) {
        // Empties the log for each case, leaving only what this event writes.
        Log::Clear();
        // The lines are read straight after the call, so the main network's handlers have to log
        // at once and not in a later frame.
        c.raise();
        std::vector<std::string> lines;
        for (const Log::Line& line : Log::Lines()) {
            lines.push_back(line.text);
        }
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(AdsManagerTest, VideoNetworkShowsUseTheRewardedPlacementOnlyWhenItIsReady) {
    AdsManager& manager = StartManager();
    // Only the default placement is ready. A rewarded show must not fall back to it, while the
    // plain show may use it.
    video_->SetReady({""});
    manager.ShowVideoRewardedForMainMenu();
    EXPECT_TRUE(video_->shows.empty()) << "default placement ready, rewarded not: nothing at all";
    manager.ShowVideoNetworkAd();
    ASSERT_EQ(video_->shows.size(), 1u);
    EXPECT_EQ(video_->shows[0].placementId, "");

    video_->SetReady({"", config_.rewardedVideoPlacement});
    manager.ShowVideoRewardedForGameplayCoins();
    // The list keeps growing over the test: the plain show is entry 0 and this rewarded one is
    // entry 1.
    ASSERT_EQ(video_->shows.size(), 2u);
    EXPECT_EQ(video_->shows[1].placementId, "rewardedVideo");
    // Ending the show as finished is what makes the handler for the chosen reward write its line.
    video_->End(engine::ShowResult::Finished);
    EXPECT_TRUE(Log::Contains("Gameplay Coins Handler"));
    EXPECT_EQ(main_->video.shows, 0);
}

TEST(AdsConfig, ShippedFileLoadsAndBadEntriesAreRefusedWithTheirName) {
    const AdsConfig shipped = AdsConfig::Load(AdsConfig::ShippedPath());
    // The length follows from the identifier's form: 11 characters of "ma-app-pub-", 16 digits, a
    // tilde and 10 digits make 38.
    EXPECT_EQ(shipped.testAppId.size(), 38u);
    EXPECT_NE(shipped.appId, shipped.testAppId);

    // A valid text that the refusals below alter one entry at a time. It leaves out the alt and
    // video networks, so their values must come from defaults.
    const std::string good = R"({"adMode":"LiveMode","mainAdNetwork":{
        "appId":"ma-app-pub-1111111111111111~1111111111","bannerUnitId":"ma-app-pub-1111111111111111/2222222222",
        "interstitialUnitId":"ma-app-pub-1111111111111111/3333333333",
        "rewardVideoUnitId":"ma-app-pub-1111111111111111/4444444444",
        "test":{"appId":"ma-app-pub-0000000000000000~1111111111","bannerUnitId":"ma-app-pub-0000000000000000/2222222222",
        "interstitialUnitId":"ma-app-pub-0000000000000000/3333333333",
        "rewardVideoUnitId":"ma-app-pub-0000000000000000/4444444444"},
        "testDeviceId":"0123456789ABCDEF0123456789ABCDEF"},
        "altAdNetwork":{"interstitialPlacementId":"a","rewardVideoPlacementId":"b"},
        "localNetworks":{"main":{"fillRate":0.5,"loadDelay":2,"frequencyCap":{"seconds":30,"quietStart":0}}}})";
    const AdsConfig parsed = AdsConfig::Parse(good, "ads.json");
    EXPECT_EQ(parsed.adMode, AdMode::LiveMode);
    EXPECT_DOUBLE_EQ(parsed.localNetworks.main.fillRate, 0.5);
    // Both cap values differ from the defaults of 90 and 120 seconds, which proves that they were
    // read from the text; the zero quiet start must be kept and not taken as absent.
    EXPECT_DOUBLE_EQ(parsed.localNetworks.main.capSeconds, 30.0);
    EXPECT_DOUBLE_EQ(parsed.localNetworks.main.capQuietStart, 0.0);
    // A network that says nothing of its cap keeps the pace players accept.
    EXPECT_DOUBLE_EQ(parsed.localNetworks.alt.capSeconds, 90.0);
    EXPECT_DOUBLE_EQ(parsed.localNetworks.video.capQuietStart, 120.0);
    EXPECT_DOUBLE_EQ(shipped.localNetworks.main.capSeconds, 90.0);
    EXPECT_DOUBLE_EQ(shipped.localNetworks.alt.capQuietStart, 120.0);

    // Replaces the first occurrence of from with to, and names the entry that the error must
    // mention.
    struct Bad {
        std::string from, to, entry;
    };
    // Each case breaks one rule: an unknown mode, 2 digits in place of 10, a Z among hexadecimal
    // digits at unchanged length, a rate above 1 or below 0, a number where text belongs, a
    // negative time, and text where a number belongs.
    for (const Bad& bad :
         {Bad{"LiveMode", "Live", "adMode"}, Bad{"~1111111111\"", "~11\"", "mainAdNetwork.appId"},
          Bad{"0123456789ABCDEF0123456789ABCDEF", "0123456789ABCDEF0123456789ABCDEZ",
              "mainAdNetwork.testDeviceId"},
          Bad{"\"fillRate\":0.5", "\"fillRate\":1.5", "localNetworks.main.fillRate"},
          Bad{"\"loadDelay\":2", "\"showFailRate\":-0.5", "localNetworks.main.showFailRate"},
          Bad{"\"a\"", "7", "altAdNetwork.interstitialPlacementId"},
          Bad{"\"seconds\":30", "\"seconds\":-1", "localNetworks.main.frequencyCap.seconds"},
          Bad{"\"quietStart\":0", "\"quietStart\":\"soon\"", "localNetworks.main.frequencyCap.quietStart"}}) {
        std::string text = good;
        // Only the first match changes, so the shortened identifier is the live appId and not the
        // test one further on. A from that does not occur in the text makes replace throw, which
        // fails the test.
        text.replace(text.find(bad.from), bad.from.size(), bad.to);
        try {
            AdsConfig::Parse(text, "ads.json");
            // Reached only when Parse returns normally. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << bad.entry << " was accepted";
        } catch (const AdsConfigError& error) {
            // The message must hold the source name given to Parse, then the full dotted path of
            // the entry, so that a reader can find the faulty value.
            EXPECT_NE(std::string(error.what()).find("ads.json: " + bad.entry), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
