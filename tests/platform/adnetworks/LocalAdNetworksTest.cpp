#include "platform/adnetworks/LocalAdNetworks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/adnetworks/AdNetworks.h"
#include "platform/adnetworks/AdOverlay.h"
#include "platform/core/GameClock.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

using engine::AdNetworks;
using engine::ShowResult;

// Gives the three networks the same timing, and reaches the overlay through the scene's nodes as a
// player would see it.
class LocalAdNetworksTest : public testing_support::EngineFixture {
  protected:
    // By default each load fills and no show fails. A load takes 1 s, a plain advert can be closed
    // after 2 s and a reward falls due at 4 s, so the tests use runs of 1.1, 2.1 and 4.1 s to pass
    // these points.
    void Configure(double fillRate = 1.0, double showFailRate = 0.0, uint32_t seed = 20240601u) {
        engine::LocalAdConfig config;
        config.seed = seed;
        for (engine::LocalAdNetworkConfig* network : {&config.main, &config.alt, &config.video}) {
            network->loadDelay = 1.0;
            network->fillRate = fillRate;
            network->showFailRate = showFailRate;
            network->failureMessage = "No fill here";
            network->closeAfter = 2.0;
            network->rewardAt = 4.0;
            network->retryDelay = 2.0;
            network->maxRetryDelay = 16.0;
        }
        engine::Service<AdNetworks>().ConfigureLocal(config);
    }

    engine::Node* Overlay() const { return engine::FindNode("AdOverlay"); }
    // The null check lets a test ask before any advert has put the overlay node in place.
    bool OverlayShown() const { return Overlay() && Overlay()->IsActiveInHierarchy(); }
    // Dereferences without a check, so call it only once an advert has been on screen.
    engine::Button& Close() const {
        return *engine::FindNode("AdOverlay/Close")->GetComponent<engine::Button>();
    }

    std::vector<std::string> journal_;
};

TEST_F(LocalAdNetworksTest, LoadsAnswerAfterTheDelayWithAnAdvertOrTheFailureMessage) {
    for (double fillRate : {1.0, 0.0}) {
        SCOPED_TRACE(fillRate);
        // The framework has already called SetUp and will call TearDown at the end, so tearing
        // down first and setting up again keeps the pairs balanced and gives each rate a fresh
        // engine.
        TearDown();
        SetUp();
        Configure(fillRate);
        auto interstitial = engine::Service<AdNetworks>().main().CreateInterstitial("unit");
        std::string failure;
        int loaded = 0;
        interstitial->OnAdLoaded.Subscribe(
            [&](engine::MainAdObject&, const engine::MainAdEventArgs&) { ++loaded; });
        interstitial->OnAdFailedToLoad.Subscribe(
            [&](engine::MainAdObject&, const engine::MainAdFailedToLoadEventArgs& args) {
                failure = args.message;
            });
        interstitial->LoadAd({});
        engine::GameClock::speed = 0.0;  // loads run on real time: a paused game still fills
        // At 0.9 s the load is still pending and neither callback may have come. The next run
        // brings the total to 1.1 s, past the delay of 1 s.
        RunFor(0.9);
        EXPECT_EQ(loaded, 0);
        EXPECT_EQ(failure, "");
        RunFor(0.2);
        EXPECT_EQ(interstitial->IsLoaded(), fillRate > 0.5);
        EXPECT_EQ(loaded, fillRate > 0.5 ? 1 : 0);
        // Exactly one side answers: a filled load leaves the failure text empty, and an unfilled
        // one reports the configured message through the event's arguments.
        EXPECT_EQ(failure, fillRate > 0.5 ? "" : "No fill here");
    }
}

TEST_F(LocalAdNetworksTest, AnInterstitialIsAFullScreenOverlayAboveEverythingClosedOnlyAfterItsCountdown) {
    Configure();
    auto interstitial = engine::Service<AdNetworks>().main().CreateInterstitial("unit");
    std::vector<std::string> events;
    interstitial->OnAdOpening.Subscribe([&](auto&, auto&) { events.push_back("opening"); });
    interstitial->OnAdClosed.Subscribe([&](auto&, auto&) { events.push_back("closed"); });
    interstitial->LoadAd({});
    RunFor(1.1);
    interstitial->Show();
    RunFrames(1);
    ASSERT_TRUE(OverlayShown());
    // A canvas with a higher order draws on top, so the advert covers the game's own screens.
    EXPECT_EQ(Overlay()->GetComponent<engine::Canvas>()->sortingOrder, engine::AdOverlay::kSortingOrder);
    EXPECT_FALSE(interstitial->IsLoaded()) << "one show per load";
    EXPECT_EQ(events, std::vector<std::string>{"opening"});

    EXPECT_FALSE(Close().IsInteractable());
    // Pressing a button that is not interactable must do nothing; the advert is still inside its 2
    // s countdown.
    Close().Press();
    RunFrames(1);
    EXPECT_TRUE(OverlayShown());

    engine::LoadScene("Test");  // kept across scene loads
    // Together with the frames already run this passes the countdown, which has to go on across
    // the scene load.
    RunFor(2.0);
    ASSERT_TRUE(OverlayShown());
    EXPECT_TRUE(Close().IsInteractable());
    Close().Press();
    RunFrames(1);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
}

TEST_F(LocalAdNetworksTest, RewardedVideosRewardAtTheirRewardPointAndACloseBeforeItIsNoReward) {
    Configure();
    // The main network has a single rewarded video object, loaded anew for each show, unlike the
    // interstitials, which are created one by one.
    engine::MainRewardBasedVideo& video = engine::Service<AdNetworks>().main().RewardBasedVideo();
    std::vector<std::string> events;
    video.OnAdRewarded.Subscribe(
        [&](auto&, const engine::MainAdReward& reward) { events.push_back("rewarded " + reward.type); });
    video.OnAdClosed.Subscribe([&](auto&, auto&) { events.push_back("closed"); });

    video.LoadAd({}, "unit");
    RunFor(1.1);
    video.Show();
    // Three seconds is short of the reward at 4 s, so the close that follows must bring no reward.
    RunFor(3.0);
    EXPECT_TRUE(Close().IsInteractable()) << "a rewarded video can be left at any time";
    Close().Press();
    RunFrames(1);
    EXPECT_EQ(events, std::vector<std::string>{"closed"});

    // Empties the record so that the second round is judged alone. The video has to be loaded
    // again, because the first show used up its load.
    events.clear();
    video.LoadAd({}, "unit");
    RunFor(1.1);
    video.Show();
    RunFor(4.1);
    // The reward comes while the video is still up, not when it closes. The last check then shows
    // that closing adds only its own event and no second reward.
    EXPECT_EQ(events, std::vector<std::string>{"rewarded coins"});
    EXPECT_NE(
        engine::FindNode("AdOverlay/Countdown")->GetComponent<engine::Text>()->text().find("Reward earned"),
        std::string::npos);
    Close().Press();
    RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded coins", "closed"}));
}

TEST_F(LocalAdNetworksTest, VideoNetworkReportsFinishedSkippedOrFailedAndReloadsAfterEachShow) {
    Configure();
    engine::VideoAdNetwork& network = engine::Service<AdNetworks>().video();
    EXPECT_FALSE(network.IsReady("rewardedVideo"));
    std::vector<ShowResult> results;
    engine::ShowOptions options{[&](ShowResult result) { results.push_back(result); }};
    // Nothing has loaded yet, so the callback answers at once with Failed, before another frame
    // has run.
    network.Show("rewardedVideo", options);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});

    RunFor(1.1);
    ASSERT_TRUE(network.IsReady("rewardedVideo"));
    ASSERT_TRUE(network.IsReady(""));
    network.Show("rewardedVideo", options);
    // Showing uses up the load immediately, not when the advert closes.
    EXPECT_FALSE(network.IsReady("rewardedVideo"));
    // One second in is before the reward point, so leaving now counts as Skipped.
    RunFor(1.0);
    Close().Press();
    RunFrames(1);
    network.Show("", options);  // a plain advert: finished once it could be closed
    RunFor(2.1);
    Close().Press();
    // The first rewarded show used up its load, and the network has fetched the next one without
    // being asked.
    RunFor(1.1);
    ASSERT_TRUE(network.IsReady("rewardedVideo"));
    network.Show("rewardedVideo", options);
    RunFor(4.1);
    Close().Press();
    RunFrames(1);
    // In order: the show before loading, the video left after 1 s, the plain advert closed after
    // its countdown, and the video watched past its reward.
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Skipped, ShowResult::Finished,
                                                ShowResult::Finished}));
}

TEST_F(LocalAdNetworksTest, VideoNetworkAsksAgainAfterANoFillWaitingLongerAfterEachMiss) {
    engine::LocalAdNetworkConfig backOff;
    backOff.retryDelay = 5.0;
    backOff.maxRetryDelay = 120.0;
    // The delay doubles with each miss up to the maximum: 5, 10, 20, 40, 80, and the sixth would
    // be 160 but is held at 120. The entry for 40 misses makes sure that so many doublings still
    // end at the cap.
    const std::pair<int, double> delays[] = {{1, 5.0},  {2, 10.0},  {3, 20.0},
                                             {5, 80.0}, {6, 120.0}, {40, 120.0}};
    for (const auto& [misses, delay] : delays) {
        EXPECT_DOUBLE_EQ(engine::LocalVideoAdNetwork::RetryDelay(backOff, misses), delay) << misses;
    }

    // Half the loads fill: a placement that missed at start-up fills later without any show.
    int missedAtStart = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // A fresh engine for each seed, so that no advert loaded under the previous one can answer
        // for it.
        TearDown();
        SetUp();
        Configure(0.5, 0.0, seed);
        engine::VideoAdNetwork& network = engine::Service<AdNetworks>().video();
        RunFor(1.1, 0.1);
        // A seed whose first load filled says nothing about retrying, so it is passed over.
        if (network.IsReady("rewardedVideo")) {
            continue;
        }
        ++missedAtStart;
        // Retries at 2, 4, 8 then every 16 s: twelve of them in the next three minutes.
        RunFor(180.0, 0.1);
        EXPECT_TRUE(network.IsReady("rewardedVideo"));
    }
    // Without this the test would pass with nothing checked if all twelve seeds filled at once.
    EXPECT_GT(missedAtStart, 0) << "no seed missed its first load: the refill went untested";
}

TEST_F(LocalAdNetworksTest, ALoadedAdvertThatFailsToShowIsUsedUpAndPutsNothingOnScreen) {
    // The first rate fills each load and the second makes each show fail, so loading works and
    // only the showing goes wrong.
    Configure(1.0, 1.0);
    AdNetworks& networks = engine::Service<AdNetworks>();
    engine::Node& owner = MakeNode("Owner");
    auto interstitial = networks.main().CreateInterstitial("unit");
    engine::MainRewardBasedVideo& video = networks.main().RewardBasedVideo();
    auto alt = networks.alt().CreateInterstitial("placement");
    alt->Register(owner);
    std::vector<std::string> events;
    interstitial->OnAdOpening.Subscribe([&](auto&, auto&) { events.push_back("interstitial opening"); });
    video.OnAdOpening.Subscribe([&](auto&, auto&) { events.push_back("video opening"); });
    video.OnAdRewarded.Subscribe([&](auto&, auto&) { events.push_back("rewarded"); });
    alt->InterstitialAdWillLogImpression = [&] { events.push_back("alt impression"); };
    alt->InterstitialAdDidClose = [&] { events.push_back("alt close"); };
    interstitial->LoadAd({});
    video.LoadAd({}, "unit");
    alt->LoadAd();
    RunFor(1.1);
    // All three must be loaded first, otherwise the shows below would fail for want of an advert
    // and prove nothing.
    ASSERT_TRUE(interstitial->IsLoaded() && video.IsLoaded() && alt->IsValid());

    interstitial->Show();
    video.Show();
    EXPECT_FALSE(alt->Show()) << "the network says the show failed";
    std::vector<ShowResult> results;
    networks.video().Show("rewardedVideo", {[&](ShowResult result) { results.push_back(result); }});
    // Longer than the countdown of 2 s and the reward point of 4 s, so an event that arrived late
    // would be caught as well.
    RunFor(6.0);
    EXPECT_FALSE(OverlayShown());
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(events.empty()) << events.front();
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
    EXPECT_FALSE(interstitial->IsLoaded() || video.IsLoaded() || alt->IsValid()) << "each load is used up";
    EXPECT_TRUE(networks.video().IsReady("rewardedVideo")) << "the video network loads the next one";
}

TEST_F(LocalAdNetworksTest, AltAdvertsDeliverTheirCallbacksThroughTheRegisteredNode) {
    Configure();
    engine::Node& owner = MakeNode("Owner");
    auto ad = engine::Service<AdNetworks>().alt().CreateRewardedVideo("placement");
    // Ties the advert's callbacks to this node. They are delivered in the node's own step, so they
    // stop while it is inactive.
    ad->Register(owner);
    std::vector<std::string> calls;
    ad->RewardedVideoAdDidLoad = [&] { calls.push_back("load"); };
    ad->RewardedVideoAdWillLogImpression = [&] { calls.push_back("impression"); };
    ad->RewardedVideoAdDidSucceed = [&] { calls.push_back("validated"); };
    ad->RewardedVideoAdDidClose = [&] { calls.push_back("close"); };
    ad->RewardedVideoAdActivityDestroyed = [&] { calls.push_back("destroyed"); };
    ad->LoadAd();
    RunFor(1.1);
    ASSERT_TRUE(ad->IsValid());
    owner.SetActive(false);  // callbacks wait for the node's per-frame step
    EXPECT_TRUE(ad->Show());
    // The first show took the load, so a second one is refused.
    EXPECT_FALSE(ad->Show());
    RunFor(4.1);
    Close().Press();
    RunFrames(2);
    // The advert has been shown, rewarded and closed by now, yet only the load, delivered before
    // the node was switched off, has been reported.
    EXPECT_EQ(calls, std::vector<std::string>{"load"});
    owner.SetActive(true);
    RunFrames(2);
    // Once the node is active again the held callbacks arrive in the order they happened, with
    // none lost.
    EXPECT_EQ(calls, (std::vector<std::string>{"load", "impression", "validated", "close", "destroyed"}));
}

TEST_F(LocalAdNetworksTest, AdvertsAskedForWhileOneIsOnScreenWaitTheirTurnAndAReleasedOneNeverCallsBack) {
    Configure();
    auto& main = engine::Service<AdNetworks>().main();
    auto first = main.CreateInterstitial("a");
    auto second = main.CreateInterstitial("b");
    int closes = 0;
    second->OnAdClosed.Subscribe([&](auto&, auto&) { ++closes; });
    first->LoadAd({});
    second->LoadAd({});
    RunFor(1.1);
    first->Show();
    second->Show();
    RunFrames(1);
    // Counts only the waiting advert; the one on screen is not part of the queue.
    EXPECT_EQ(engine::Service<engine::AdOverlay>().QueuedCount(), 1);
    RunFor(2.1);
    Close().Press();
    RunFrames(1);
    EXPECT_TRUE(OverlayShown()) << "the second advert follows the first";
    // Lets go of the advert while it is on screen. It stays up and can still be closed, but its
    // subscriber must hear nothing, which the zero count at the end confirms.
    second.reset();
    RunFor(2.1);
    Close().Press();
    RunFrames(1);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(closes, 0);
}

// Each network keeps its own frequency cap on full-screen adverts: none in a session's first
// seconds, then at most one per spacing; while capped its loaded advert reads as not loaded and a
// show asked for puts nothing up. Rewarded videos are never capped and never count.
TEST_F(LocalAdNetworksTest, EachNetworkCapsItsFullScreenAdvertsButNeverARewardedVideo) {
    // Built by hand because Configure leaves the cap fields at their defaults. Here the first 120
    // s are quiet and later shows are at least 90 s apart, while closeAfter of 0 takes the
    // countdown out of the picture.
    engine::LocalAdConfig config;
    for (engine::LocalAdNetworkConfig* network : {&config.main, &config.alt, &config.video}) {
        network->loadDelay = 1.0;
        network->closeAfter = 0.0;
        network->capSeconds = 90.0;
        network->capQuietStart = 120.0;
    }
    AdNetworks& networks = engine::Service<AdNetworks>();
    networks.ConfigureLocal(config);
    engine::AdOverlay& overlay = engine::Service<engine::AdOverlay>();
    int shown = 0;
    // True only if this call put an advert up: one already on screen does not count. The advert is
    // closed again straight away, so the next attempt finds the overlay free and is held back by
    // nothing but the cap.
    auto showAndClose = [&](auto&& show) {
        const bool before = overlay.IsShowing();
        show();
        RunFrames(1);
        const bool up = !before && overlay.IsShowing();
        if (up) {
            ++shown;
            overlay.Close();
            RunFrames(1);
        }
        return up;
    };
    auto main = networks.main().CreateInterstitial("unit");
    main->LoadAd({});
    auto alt = networks.alt().CreateInterstitial("placement");
    alt->LoadAd();
    networks.video();  // the network loads its placements when it starts
    RunFor(5.0);

    // The quiet start: loaded, but nothing to show; the rewarded videos play.
    EXPECT_FALSE(main->IsLoaded());
    EXPECT_FALSE(alt->IsValid());
    // A show refused by the cap does not use up the load: the same objects are shown after the
    // quiet start without loading again.
    EXPECT_FALSE(showAndClose([&] { main->Show(); }));
    EXPECT_FALSE(showAndClose([&] { alt->Show(); }));
    // Starts as Finished, so that reading Failed afterwards proves the callback was really called.
    ShowResult plain = ShowResult::Finished;
    EXPECT_FALSE(showAndClose([&] { networks.video().Show("", {[&](ShowResult r) { plain = r; }}); }));
    EXPECT_EQ(plain, ShowResult::Failed);
    EXPECT_TRUE(networks.video().IsReady("")) << "the network still has videos for its rewarded offers";
    EXPECT_TRUE(showAndClose([&] { networks.video().Show("rewardedVideo", {}); }));
    networks.main().RewardBasedVideo().LoadAd({}, "unit");
    RunFor(1.5);
    EXPECT_TRUE(showAndClose([&] { networks.main().RewardBasedVideo().Show(); }));

    // Past it, one each, and the networks are capped apart: main's show does not hold alt back.
    RunFor(120.0 - engine::GameClock::realNow + 1.0);
    EXPECT_TRUE(showAndClose([&] { main->Show(); }));
    EXPECT_TRUE(showAndClose([&] { alt->Show(); }));
    EXPECT_TRUE(showAndClose([&] { networks.video().Show("", {}); }));
    // Taken after all three shows, so a wait counted from here is long enough for each network's
    // cap.
    const double lastShows = engine::GameClock::realNow;

    // Loaded again at once, each is held until a minute and a half after its last.
    main = networks.main().CreateInterstitial("unit");
    main->LoadAd({});
    alt = networks.alt().CreateInterstitial("placement");
    alt->LoadAd();
    // Far past the load delay but short of the 90 s spacing, so the cap is the only thing holding
    // these adverts back.
    RunFor(60.0);
    EXPECT_FALSE(showAndClose([&] { main->Show(); }));
    EXPECT_FALSE(showAndClose([&] { alt->Show(); }));
    EXPECT_FALSE(showAndClose([&] { networks.video().Show("", {}); }));
    EXPECT_TRUE(showAndClose([&] { networks.video().Show("rewardedVideo", {}); })) << "never capped";
    // Half a second past the spacing. The plain video show below also works, although a rewarded
    // one ran 30 s earlier, so rewarded shows do not restart the wait.
    RunFor(lastShows + 90.5 - engine::GameClock::realNow);
    EXPECT_TRUE(main->IsLoaded()) << "the advert held back is there once the cap lifts";
    EXPECT_TRUE(showAndClose([&] { main->Show(); }));
    EXPECT_TRUE(showAndClose([&] { alt->Show(); }));
    EXPECT_TRUE(showAndClose([&] { networks.video().Show("", {}); }));
    // Two rewarded videos in the quiet start, three full-screen adverts after it, one rewarded
    // video during the wait and three more adverts once the cap lifted: 2 + 3 + 1 + 3 = 9.
    EXPECT_EQ(shown, 9);
}

}  // namespace
