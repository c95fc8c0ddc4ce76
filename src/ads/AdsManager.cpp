/*
 * Drives advertising for the game through one surviving manager, which loads adverts ahead of need
 * and reports rewards back. OnFirstActive settles which manager lives and whether test identifiers
 * apply; OnStart then initialises the main network, hooks up its events and starts the first
 * loads. An interstitial or alternative rewarded video moves from a "requested" slot to a "shown"
 * slot when displayed, so a timed re-request can fill the first while the second waits for its
 * close event. Rewards from the main and alternative networks become flags that screens read,
 * picked by a stored purpose code, while VideoAds results go straight to RewardReceivers.
 */
#include "ads/AdsManager.h"

#include <string>

#include "ads/AdsConfig.h"
#include "ads/RewardReceivers.h"
#include "platform/core/AppStatics.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "profile/PlayerPrefsManager.h"

using engine::Log;

engine::Ref<AdsManager> AdsManager::instance;

namespace {
// Runs at app start, before a manager claims the slot. Without it, a reference left from an
// earlier run in the same process could make the first new manager take itself for a duplicate.
engine::AppStatics::OnAppStart resetAdsManager{[] { AdsManager::instance = nullptr; }};

// Works on the six decimals std::to_string prints. The trim stops at the last character that isn't
// a zero, and the decimal point counts as one, so zeros of the whole part survive: 100 gives
// "100.000000", then "100.", then "100"; 2.5 gives "2.500000", then "2.5"; 0 ends as "0".
std::string AmountText(double amount) {
    // The network reports whole amounts as whole numbers ("100", not "100.000000").
    std::string text = std::to_string(amount);
    text.erase(text.find_last_not_of('0') + 1);
    // A whole amount leaves a bare point at the end, which goes here; a fraction such as "2.5"
    // ends in a digit and is left alone.
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}
}  // namespace

AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

engine::AdNetworks& AdsManager::networks() const {
    return engine::Service<engine::AdNetworks>();
}

// ---- lifecycle ----

void AdsManager::OnFirstActive() {
    // The first manager to become active claims the static slot. A later one finds another manager
    // there and marks itself, which OnStart tests before it does any work.
    if (!instance) {
        instance = this;
    } else if (instance.get() != this) {
        isDuplicate_ = true;
        SetEnabled(false);  // no first-frame step: a duplicate never touches the networks
        engine::Destroy(node());
    }
    // Fixed here because OnStart and the request methods choose identifiers by testMode, not
    // adMode. Changing adMode afterwards has no effect on them.
    testMode = (adMode == AdMode::TestMode);
    // Only a root node is kept here; a manager placed under a parent shares whatever happens to
    // that parent.
    if (!isDuplicate_ && !node().parent()) {
        engine::KeepAcrossScenes(node());
    }
}

void AdsManager::OnStart() {
    if (isDuplicate_) {
        return;
    }
    // Initialisation comes before the first request, with the app identifier from the same set,
    // test or live, as the unit identifiers used below.
    networks().main().Initialize(testMode ? testAppId : appId);
    // The pointer must be set before the next call, which dereferences it, and before
    // RequestMainRewardBasedVideo, which does nothing while it is null.
    rewardBasedVideo = &networks().main().RewardBasedVideo();
    // Subscribed once here rather than per request, because the network keeps one rewarded video
    // object and reuses it for later loads. Subscribing again with each load would run the
    // handlers, and their logging, more than once per event.
    SubscribeRewardBasedVideoHandlers();
    RequestMainBanner();
    RequestMainInterstitial();
    RequestAltInterstitial();
    RewardToFalse();
    RequestMainRewardBasedVideo();
    // The banner is requested early but kept out of sight until a screen calls ShowMainBanner.
    if (bannerView) {
        bannerView->Hide();
    }
}

void AdsManager::OnDestroy() {
    if (interstitialAd) {
        interstitialAd.reset();
    }
    Log::Info("InterstitialAdTest was destroyed!");
    Log::Info("AdViewTest was destroyed!");
    // A duplicate is destroyed while the real manager is still in the slot, so the slot is emptied
    // only by its holder. Clearing it unconditionally would cut every screen off from the live
    // manager.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

// ---- requests ----

engine::MainAdRequest AdsManager::CreateAdRequest() {
    // Built afresh for each load, so the consent value from PlayerPrefsManager is read at that
    // moment. A changed choice reaches the next request, not an advert already loading.
    return engine::MainAdRequestBuilder()
        .AddTestDevice(engine::MainAdRequest::kTestDeviceSimulator)
        .AddTestDevice(testDeviceId)
        .AddKeyword("game")
        .SetGender(engine::MainAdGender::Male)
        .SetBirthday(engine::MainAdDate{1985, 1, 1})
        .TagForChildDirectedTreatment(false)
        .AddExtra("color_bg", "9B30FF")
        .AddExtra("npa", std::to_string(PlayerPrefsManager::GetGDPRValue()))
        .Build();
}

void AdsManager::RequestMainBanner() {
    // Releases the old banner before its replacement is created. Assignment alone would keep both
    // alive until CreateBanner returned.
    bannerView.reset();
    bannerView = networks().main().CreateBanner(testMode ? testBannerUnitId : bannerUnitId,
                                                engine::MainAdSize::Banner(), engine::MainAdPosition::Top);
    // Handlers belong to the banner object, so each new one needs its own set, attached before
    // LoadAd so that an early load or failure event is not missed.
    SubscribeBannerHandlers(*bannerView);
    bannerView->LoadAd(CreateAdRequest());
}

void AdsManager::ShowMainBanner() {
    if (bannerView) {
        bannerView->Show();
    }
}

void AdsManager::HideMainBanner() {
    if (bannerView) {
        bannerView->Hide();
    }
}

void AdsManager::RequestMainInterstitial() {
    // Same order as for the banner: release, create, subscribe, load. An interstitial being
    // displayed is unaffected, since ShowMainInterstitial has moved it to shownInterstitial_.
    interstitial.reset();
    interstitial =
        networks().main().CreateInterstitial(testMode ? testInterstitialUnitId : interstitialUnitId);
    SubscribeInterstitialHandlers(*interstitial);
    interstitial->LoadAd(CreateAdRequest());
}

void AdsManager::ShowMainInterstitial() {
    // The move below leaves interstitial null, so a second call before the re-request lands in the
    // else branch instead of showing the same advert twice. The null test must come before
    // IsLoaded.
    if (interstitial && interstitial->IsLoaded()) {
        // The shown one stays alive on screen; the re-request below makes a new one.
        shownInterstitial_ = std::move(interstitial);
        shownInterstitial_->Show();
    } else {
        Log::Info("Interstitial is not ready yet");
    }
    // Scheduled on both paths, two seconds on. After a show it refills the empty slot; after a
    // miss it gives a failed load another try, as the failure handler itself only logs.
    Schedule([this] { RequestMainInterstitial(); }, 2.0);
}

void AdsManager::RequestAltInterstitial() {
    // Replacing the object releases the previous one; an advert on screen is not it, as
    // ShowAltInterstitial moved that one aside until it closes.
    interstitialAd = networks().alt().CreateInterstitial(altInterstitialPlacementId);
    // The flag describes the object in interstitialAd, so a new object starts as not loaded; its
    // own load callback raises it again.
    isAltInterstitialLoaded = false;
    interstitialAd->Register(node());
    // Callbacks are in place before LoadAd, otherwise a quick load could finish without raising
    // the loaded flag.
    SetAltInterstitialCallbacks(*interstitialAd);
    interstitialAd->LoadAd();
}

bool AdsManager::IsAltInterstitialAvailable() const {
    return isAltInterstitialLoaded;
}

void AdsManager::ShowAltInterstitial() {
    // Both tests are needed: the flag says a load finished, the pointer that the advert has not
    // been moved away.
    if (isAltInterstitialLoaded && interstitialAd) {
        shownInterstitialAd_ = std::move(interstitialAd);
        shownInterstitialAd_->Show();
        isAltInterstitialLoaded = false;
    }
    // Runs whether or not anything was shown, so a call that finds no advert still leads to a new
    // request three seconds later.
    Schedule([this] { RequestAltInterstitial(); }, 3.0);
}

void AdsManager::RequestMainRewardBasedVideo() {
    // The pointer stays null until OnStart has run, so an earlier call is ignored.
    if (rewardBasedVideo) {
        rewardBasedVideo->LoadAd(CreateAdRequest(), testMode ? testRewardVideoUnitId : rewardVideoUnitId);
    }
}

void AdsManager::ShowMainRewardBasedVideo(int purpose) {
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
        // Stored before Show, so a reward event finds the code of this show even if it arrives at
        // once. When no video is ready, the earlier code is left as it was.
        mainRewardPurpose = purpose;
        rewardBasedVideo->Show();
    } else {
        Log::Info("Reward based video ad is not ready yet");
    }
    RequestMainRewardBasedVideo();
}

void AdsManager::ShowMainRewardedVideo() {
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
        rewardBasedVideo->Show();
    }
    RequestMainRewardBasedVideo();
}

// OnStart does not make this request. The first load begins when another caller asks for it, or
// three seconds after a ShowAltRewardedVideo call that had nothing to show.
void AdsManager::RequestAltRewardedVideo() {
    rewardedVideoAd = networks().alt().CreateRewardedVideo(altRewardVideoPlacementId);
    isAltRewardedVideoLoaded = false;
    rewardedVideoAd->Register(node());
    SetAltRewardedVideoCallbacks(*rewardedVideoAd);
    rewardedVideoAd->LoadAd();
}

bool AdsManager::IsAltRewardedVideoAvailable() const {
    return isAltRewardedVideoLoaded;
}

void AdsManager::ShowAltRewardedVideo(int purpose) {
    if (isAltRewardedVideoLoaded && rewardedVideoAd) {
        // Recorded only when a video really goes on screen, and before Show, because the close
        // callback reads it to choose the flag.
        altRewardPurpose = purpose;
        shownRewardedVideoAd_ = std::move(rewardedVideoAd);
        shownRewardedVideoAd_->Show();
        isAltRewardedVideoLoaded = false;
    }
    Schedule([this] { RequestAltRewardedVideo(); }, 3.0);
}

// Lowers all seven flags that RaiseRewardFlag can raise. A new purpose with its own flag has to be
// added in both places, or an old reward would outlast this reset.
void AdsManager::RewardToFalse() {
    mainMenuReward = false;
    levelSelectionReward = false;
    characterSelectionReward = false;
    gunSelectionReward = false;
    gameplayNativeReward = false;
    doubleReward = false;
    skipLevel = false;
}

// Turns a stored code into its flag: 3 raises doubleReward, for example. The flags are not
// counters, so two rewards for one purpose before a screen clears the flag count as one.
void AdsManager::RaiseRewardFlag(int purpose) {
    switch (purpose) {
        case RewardPurpose::GameplayCoins:
            gameplayNativeReward = true;
            break;
        case RewardPurpose::SkipLevel:
            skipLevel = true;
            break;
        case RewardPurpose::DoubleReward:
            doubleReward = true;
            break;
        case RewardPurpose::CharacterSelection:
            characterSelectionReward = true;
            break;
        case RewardPurpose::MainMenu:
            mainMenuReward = true;
            break;
        case RewardPurpose::LevelSelection:
            levelSelectionReward = true;
            break;
        case RewardPurpose::GunSelection:
            gunSelectionReward = true;
            break;
        // Other codes raise nothing. That includes 0, the initial value of both stored purposes,
        // which stands until a show records a real one.
        default:
            break;
    }
}

// ---- VideoAdNetwork ----

void AdsManager::ShowVideoNetworkAd() {
    // Passes no options, so no result handler is attached and this show leads to no reward.
    engine::VideoAds::Show(engine::VideoAds::kDefaultPlacement);
}

// Shared path of the rewarded VideoAds shows. The member function pointer decides which purpose is
// granted or refused, so no purpose code has to be stored between show and result.
void AdsManager::ShowVideoRewarded(void (AdsManager::*handler)(engine::ShowResult)) {
    engine::ShowOptions options;
    engine::Ref<AdsManager> self(this);
    // The result arrives through a callback that may run well after this method returns. It goes
    // through the reference and tests it first, so a result is dropped if the reference has become
    // empty.
    options.resultCallback = [self, handler](engine::ShowResult result) {
        if (self) {
            (self.get()->*handler)(result);
        }
    };
    // If the placement is not ready, nothing is shown and the handler never runs, so the screen
    // gets neither a grant nor a refusal from this call.
    if (engine::VideoAds::IsReady(rewardedVideoPlacement)) {
        engine::VideoAds::Show(rewardedVideoPlacement, options);
    }
}

// The public wrappers from here on differ only in the handler they pass, so a new rewarded context
// needs both a wrapper and a handler.
void AdsManager::ShowVideoRewardedForDoubleReward() {
    ShowVideoRewarded(&AdsManager::AdCallbackhandlerForDoubleReward);
}
void AdsManager::ShowVideoRewardedForGameplayCoins() {
    ShowVideoRewarded(&AdsManager::AdCallbackhandlerForGameplayCoins);
}
void AdsManager::ShowVideoRewardedForCharacterSelectCoins() {
    ShowVideoRewarded(&AdsManager::AdCallbackhandlerForCharacterSelectCoins);
}
void AdsManager::ShowVideoRewardedForSkipLevel() {
    ShowVideoRewarded(&AdsManager::AdCallbackhandlerForSkipLevel);
}
void AdsManager::ShowVideoRewardedForMainMenu() {
    ShowVideoRewarded(&AdsManager::AdCallbackhandlerForMainMenu);
}
void AdsManager::ShowVideoRewardedForLevelSelection() {
    ShowVideoRewarded(&AdsManager::AdCallbackhandlerForLevelSelection);
}

// Only Finished earns the reward; every other result takes the refusal path. The receivers are
// called directly, and mainMenuReward is not touched.
void AdsManager::AdCallbackhandlerForMainMenu(engine::ShowResult result) {
    if (result == engine::ShowResult::Finished) {
        RewardReceivers::Grant(RewardPurpose::MainMenu);
        Log::Info("Main Menu Handler");
    } else {
        RewardReceivers::Refuse(RewardPurpose::MainMenu);
    }
}

void AdsManager::AdCallbackhandlerForLevelSelection(engine::ShowResult result) {
    if (result == engine::ShowResult::Finished) {
        RewardReceivers::Grant(RewardPurpose::LevelSelection);
        Log::Info("Level Selection Handler");
    } else {
        RewardReceivers::Refuse(RewardPurpose::LevelSelection);
    }
}

void AdsManager::AdCallbackhandlerForCharacterSelectCoins(engine::ShowResult result) {
    if (result == engine::ShowResult::Finished) {
        RewardReceivers::Grant(RewardPurpose::CharacterSelection);
        Log::Info("Character Select Handler");
    } else {
        RewardReceivers::Refuse(RewardPurpose::CharacterSelection);
    }
}

// Follows the same grant-or-refuse rule, without raising doubleReward, which belongs to the flag
// path of the other two networks.
void AdsManager::AdCallbackhandlerForDoubleReward(engine::ShowResult result) {
    if (result == engine::ShowResult::Finished) {
        RewardReceivers::Grant(RewardPurpose::DoubleReward);
    } else {
        RewardReceivers::Refuse(RewardPurpose::DoubleReward);
    }
}

void AdsManager::AdCallbackhandlerForSkipLevel(engine::ShowResult result) {
    if (result == engine::ShowResult::Finished) {
        RewardReceivers::Grant(RewardPurpose::SkipLevel);
        Log::Info("Skip Level Handler");
    } else {
        RewardReceivers::Refuse(RewardPurpose::SkipLevel);
    }
}

void AdsManager::AdCallbackhandlerForGameplayCoins(engine::ShowResult result) {
    if (result == engine::ShowResult::Finished) {
        Log::Info("Gameplay Coins Handler");
    }
}

// ---- MainAdNetwork handlers ----

void AdsManager::SubscribeRewardBasedVideoHandlers() {
    using namespace std::placeholders;
    engine::MainRewardBasedVideo& video = *rewardBasedVideo;
    video.OnAdLoaded.Subscribe(std::bind(&AdsManager::HandleRewardBasedVideoLoaded, this, _1, _2));
    video.OnAdFailedToLoad.Subscribe(
        std::bind(&AdsManager::HandleRewardBasedVideoFailedToLoad, this, _1, _2));
    video.OnAdOpening.Subscribe(std::bind(&AdsManager::HandleRewardBasedVideoOpened, this, _1, _2));
    video.OnAdStarted.Subscribe(std::bind(&AdsManager::HandleRewardBasedVideoStarted, this, _1, _2));
    // This event carries a MainAdReward, with amount and type, instead of the plain event
    // arguments, so its handler has a different signature from the rest.
    video.OnAdRewarded.Subscribe(std::bind(&AdsManager::HandleRewardBasedVideoRewarded, this, _1, _2));
    video.OnAdClosed.Subscribe(std::bind(&AdsManager::HandleRewardBasedVideoClosed, this, _1, _2));
    video.OnAdLeavingApplication.Subscribe(
        std::bind(&AdsManager::HandleRewardBasedVideoLeftApplication, this, _1, _2));
}

// Called for every new banner, since subscriptions go with the object that RequestMainBanner
// replaces.
void AdsManager::SubscribeBannerHandlers(engine::MainBannerView& banner) {
    using namespace std::placeholders;
    banner.OnAdLoaded.Subscribe(std::bind(&AdsManager::HandleAdLoaded, this, _1, _2));
    banner.OnAdFailedToLoad.Subscribe(std::bind(&AdsManager::HandleAdFailedToLoad, this, _1, _2));
    banner.OnAdOpening.Subscribe(std::bind(&AdsManager::HandleAdOpened, this, _1, _2));
    banner.OnAdClosed.Subscribe(std::bind(&AdsManager::HandleAdClosed, this, _1, _2));
    banner.OnAdLeavingApplication.Subscribe(std::bind(&AdsManager::HandleAdLeftApplication, this, _1, _2));
}

// Called from RequestMainInterstitial before loading. The subscriptions stay with the object when
// it moves to the shown slot, which is how its close event still reaches the manager.
void AdsManager::SubscribeInterstitialHandlers(engine::MainInterstitial& ad) {
    using namespace std::placeholders;
    ad.OnAdLoaded.Subscribe(std::bind(&AdsManager::HandleInterstitialLoaded, this, _1, _2));
    ad.OnAdFailedToLoad.Subscribe(std::bind(&AdsManager::HandleInterstitialFailedToLoad, this, _1, _2));
    ad.OnAdOpening.Subscribe(std::bind(&AdsManager::HandleInterstitialOpened, this, _1, _2));
    ad.OnAdClosed.Subscribe(std::bind(&AdsManager::HandleInterstitialClosed, this, _1, _2));
    ad.OnAdLeavingApplication.Subscribe(
        std::bind(&AdsManager::HandleInterstitialLeftApplication, this, _1, _2));
}

// The five banner handlers only log; showing and hiding do not depend on them.
void AdsManager::HandleAdLoaded(engine::MainAdObject&, const engine::MainAdEventArgs&) {
    Log::Info("HandleAdLoaded event received");
}
void AdsManager::HandleAdFailedToLoad(engine::MainAdObject&,
                                      const engine::MainAdFailedToLoadEventArgs& args) {
    Log::Info("HandleFailedToReceiveAd event received with message: " + args.message);
}
void AdsManager::HandleAdOpened(engine::MainAdObject&, const engine::MainAdEventArgs&) {
    Log::Info("HandleAdOpened event received");
}
void AdsManager::HandleAdClosed(engine::MainAdObject&, const engine::MainAdEventArgs&) {
    Log::Info("HandleAdClosed event received");
}
void AdsManager::HandleAdLeftApplication(engine::MainAdObject&, const engine::MainAdEventArgs&) {
    Log::Info("HandleAdLeftApplication event received");
}

// Among the interstitial handlers only the close handler changes state. Readiness is asked of the
// object through IsLoaded, so no flag is set here.
void AdsManager::HandleInterstitialLoaded(engine::MainAdObject&, const engine::MainAdEventArgs&) {
    Log::Info("HandleInterstitialLoaded event received");
}
void AdsManager::HandleInterstitialFailedToLoad(engine::MainAdObject&,
                                                const engine::MainAdFailedToLoadEventArgs& args) {
    Log::Info("HandleInterstitialFailedToLoad event received with message: " + args.message);
}
void AdsManager::HandleInterstitialOpened(engine::MainAdObject&, const engine::MainAdEventArgs&) {
    Log::Info("HandleInterstitialOpened event received");
}
void AdsManager::HandleInterstitialClosed(engine::MainAdObject& sender, const engine::MainAdEventArgs&) {
    Log::Info("HandleInterstitialClosed event received");
    // Serials are compared because the event could come from an interstitial other than the one in
    // the shown slot, and that one must stay alive.
    if (shownInterstitial_ && shownInterstitial_->serial() == sender.serial()) {
        // Released after the network has finished raising the event on it.
        Schedule([this] { shownInterstitial_.reset(); }, 0.0);
    }
}
void AdsManager::HandleInterstitialLeftApplication(engine::MainAdObject&, const engine::MainAdEventArgs&) {
    Log::Info("HandleInterstitialLeftApplication event received");
}

void AdsManager::HandleRewardBasedVideoLoaded(engine::MainAdObject&, const engine::MainAdEventArgs&) {
    Log::Info("HandleRewardBasedVideoLoaded event received");
}
void AdsManager::HandleRewardBasedVideoFailedToLoad(engine::MainAdObject&,
                                                    const engine::MainAdFailedToLoadEventArgs& args) {
    Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + args.message);
}
void AdsManager::HandleRewardBasedVideoOpened(engine::MainAdObject&, const engine::MainAdEventArgs&) {
    Log::Info("HandleRewardBasedVideoOpened event received");
}
void AdsManager::HandleRewardBasedVideoStarted(engine::MainAdObject&, const engine::MainAdEventArgs&) {
    Log::Info("HandleRewardBasedVideoStarted event received");
}
void AdsManager::HandleRewardBasedVideoClosed(engine::MainAdObject&, const engine::MainAdEventArgs&) {
    Log::Info("HandleRewardBasedVideoClosed event received");
    Log::Info("Closed Or Something else");
}
void AdsManager::HandleRewardBasedVideoRewarded(engine::MainAdObject&, const engine::MainAdReward& args) {
    Log::Info("HandleRewardBasedVideoRewarded event received for " + AmountText(args.amount) + " " +
              args.type);
    // The amount and type are only logged; what the player gets depends on the code stored at show
    // time. After ShowMainRewardBasedVideo(2), this raises skipLevel.
    RaiseRewardFlag(mainRewardPurpose);
}
void AdsManager::HandleRewardBasedVideoLeftApplication(engine::MainAdObject&,
                                                       const engine::MainAdEventArgs&) {
    Log::Info("HandleRewardBasedVideoLeftApplication event received");
}

// ---- AltAdNetwork callbacks ----

void AdsManager::SetAltInterstitialCallbacks(engine::AltInterstitialAd& ad) {
    // The number is copied into the close callback so it can tell which advert closed without
    // holding a reference to the object, which may be gone by the time the delayed step runs.
    const uint64_t serial = ad.serial();
    // A finished load makes the advert available to ShowAltInterstitial and starts a new
    // open-and-close cycle by lowering the closed mark.
    ad.InterstitialAdDidLoad = [this] {
        Log::Info("Interstitial ad loaded.");
        isAltInterstitialLoaded = true;
        didAltInterstitialClose = false;
    };
    // The loaded flag is already false from the request, so a failure needs no state change; the
    // next try comes from a later request.
    ad.InterstitialAdDidFailWithError = [](const std::string& error) {
        Log::Info("Interstitial ad failed to load with error: " + error);
    };
    ad.InterstitialAdWillLogImpression = [] { Log::Info("Interstitial ad logged impression."); };
    ad.InterstitialAdDidClick = [] { Log::Info("Interstitial ad clicked."); };
    ad.InterstitialAdDidClose = [this, serial] {
        Log::Info("Interstitial ad did close.");
        didAltInterstitialClose = true;
        // Only the advert that closed goes; a newer one requested meanwhile stays loaded.
        if (shownInterstitialAd_ && shownInterstitialAd_->serial() == serial) {
            // Put off through Schedule because this lambda is stored in the advert itself:
            // resetting the advert here would destroy the callback while it is still running.
            Schedule(
                [this, serial] {
                    // Checked again because the slot may have changed in between. If advert 4
                    // closes and advert 5 is shown before this runs, the serials differ and advert
                    // 5 is kept.
                    if (shownInterstitialAd_ && shownInterstitialAd_->serial() == serial) {
                        shownInterstitialAd_.reset();
                    }
                },
                0.0);
        }
    };
    // Depends on the close callback having set the mark first; after a normal close this stays
    // silent.
    ad.InterstitialAdActivityDestroyed = [this] {
        if (!didAltInterstitialClose) {
            Log::Info("Interstitial activity destroyed without being closed first.");
            Log::Info("Game should resume.");
        }
    };
}

void AdsManager::SetAltRewardedVideoCallbacks(engine::AltRewardedVideoAd& ad) {
    // Captured for the same purpose as in the interstitial callbacks: matching a close to the
    // advert in the shown slot.
    const uint64_t serial = ad.serial();
    ad.RewardedVideoAdDidLoad = [this] {
        Log::Info("RewardedVideo ad loaded.");
        isAltRewardedVideoLoaded = true;
        didAltRewardedVideoClosed = false;
    };
    ad.RewardedVideoAdDidFailWithError = [](const std::string& error) {
        Log::Info("RewardedVideo ad failed to load with error: " + error);
    };
    ad.RewardedVideoAdWillLogImpression = [] { Log::Info("RewardedVideo ad logged impression."); };
    ad.RewardedVideoAdDidClick = [] { Log::Info("RewardedVideo ad clicked."); };
    // The two server validation callbacks only log and leave the reward flags alone.
    ad.RewardedVideoAdDidSucceed = [] { Log::Info("Rewarded video ad validated by server"); };
    ad.RewardedVideoAdDidFail = [] {
        Log::Info("Rewarded video ad not validated, or no response from server");
    };
    ad.RewardedVideoAdDidClose = [this, serial] {
        Log::Info("Rewarded video ad did close.");
        didAltRewardedVideoClosed = true;
        RaiseRewardFlag(altRewardPurpose);
        // A close matters to the shown slot only if it comes from the advert held there. The
        // release is delayed, as for interstitials, so the running callback is not destroyed with
        // its owner.
        if (shownRewardedVideoAd_ && shownRewardedVideoAd_->serial() == serial) {
            Schedule(
                [this, serial] {
                    // Repeats the test at release time, so a video shown since the close is not
                    // torn down.
                    if (shownRewardedVideoAd_ && shownRewardedVideoAd_->serial() == serial) {
                        shownRewardedVideoAd_.reset();
                    }
                },
                0.0);
        }
    };
    // Reports an activity that ended with no close recorded since the last load; it raises no flag
    // and releases nothing.
    ad.RewardedVideoAdActivityDestroyed = [this] {
        if (!didAltRewardedVideoClosed) {
            Log::Info("Rewarded video activity destroyed without being closed first.");
            Log::Info("Game should resume. User should not get a reward.");
        }
    };
}
