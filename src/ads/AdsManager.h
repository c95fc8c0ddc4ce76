#pragma once

#include <memory>
#include <string>

#include "ads/AdMode.h"
#include "platform/adnetworks/AdNetworks.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

// Reward purpose codes passed with a rewarded show; the network's reward
// raises the flag of the code stored at show time.
namespace RewardPurpose {
inline constexpr int GameplayCoins = 1;       // gameplayNativeReward
inline constexpr int SkipLevel = 2;           // skipLevel
inline constexpr int DoubleReward = 3;        // doubleReward
inline constexpr int CharacterSelection = 4;  // characterSelectionReward
inline constexpr int MainMenu = 5;            // mainMenuReward
inline constexpr int LevelSelection = 6;      // levelSelectionReward
inline constexpr int GunSelection = 7;        // gunSelectionReward
}  // namespace RewardPurpose

// The game's one gateway to the three advert networks: it preloads each kind of
// advert, shows it when a screen asks, re-requests after each show and turns
// rewarded-video results into reward flags or screen calls. Made once by the
// start-up scene and kept across every scene load; a later copy removes itself.
class AdsManager : public engine::Component {
  public:
    // The single live manager (cleared when the app starts; empty until the first one is active).
    static engine::Ref<AdsManager> instance;

    // ---- configuration (data/ads.json) ----
    AdMode adMode = AdMode::TestMode;
    // Set when the manager first becomes active (cleared when: never after).
    bool testMode = false;

    // ---- advert objects (owned here; replaced by each request) ----
    std::unique_ptr<engine::MainBannerView> bannerView;
    std::unique_ptr<engine::MainInterstitial> interstitial;
    // The network's own object, never released by the game (set on the first frame).
    engine::MainRewardBasedVideo* rewardBasedVideo = nullptr;
    std::unique_ptr<engine::AltRewardedVideoAd> rewardedVideoAd;
    // Cleared when: shown, or a new request is made.
    bool isAltRewardedVideoLoaded = false;
    // Cleared when: the next AltAdNetwork rewarded video loads.
    bool didAltRewardedVideoClosed = false;
    std::unique_ptr<engine::AltInterstitialAd> interstitialAd;
    // Cleared when: shown, or a new request is made.
    bool isAltInterstitialLoaded = false;
    // Cleared when: the next AltAdNetwork interstitial loads.
    bool didAltInterstitialClose = false;

    std::string appId;
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string rewardVideoUnitId;
    // The code of the MainAdNetwork rewarded video last shown (cleared when: never; the next show replaces
    // it).
    int mainRewardPurpose = 0;
    std::string altInterstitialPlacementId;
    std::string altRewardVideoPlacementId;
    // The code of the AltAdNetwork rewarded video last shown (cleared when: never; the next show replaces
    // it).
    int altRewardPurpose = 0;

    // ---- reward flags (cleared when: the screen that owns one grants it, or RewardToFalse) ----
    bool mainMenuReward = false;
    bool levelSelectionReward = false;
    bool characterSelectionReward = false;
    bool gunSelectionReward = false;
    bool gameplayNativeReward = false;
    bool doubleReward = false;
    bool skipLevel = false;

    // ---- configuration the networks need beyond the fields above (data/ads.json) ----
    // Published test identifiers of MainAdNetwork, used instead of the four above in test mode.
    std::string testAppId;
    std::string testBannerUnitId;
    std::string testInterstitialUnitId;
    std::string testRewardVideoUnitId;
    std::string testDeviceId;
    std::string rewardedVideoPlacement = "rewardedVideo";

    AdsManager();
    ~AdsManager() override;

    // ---- lifecycle ----
    void OnFirstActive() override;
    void OnStart() override;
    void OnDestroy() override;

    // ---- requests and shows ----
    engine::MainAdRequest CreateAdRequest();
    void RequestMainBanner();
    void ShowMainBanner();
    void HideMainBanner();
    void RequestMainInterstitial();
    void ShowMainInterstitial();
    void RequestAltInterstitial();
    bool IsAltInterstitialAvailable() const;
    void ShowAltInterstitial();
    void RequestMainRewardBasedVideo();
    void ShowMainRewardBasedVideo(int purpose);
    void ShowMainRewardedVideo();
    void RequestAltRewardedVideo();
    bool IsAltRewardedVideoAvailable() const;
    void ShowAltRewardedVideo(int purpose);
    void RewardToFalse();

    // ---- VideoAdNetwork shows, one per rewarded context ----
    void ShowVideoNetworkAd();
    void ShowVideoRewardedForDoubleReward();
    void ShowVideoRewardedForGameplayCoins();
    void ShowVideoRewardedForCharacterSelectCoins();
    void ShowVideoRewardedForSkipLevel();
    void ShowVideoRewardedForMainMenu();
    void ShowVideoRewardedForLevelSelection();

    // ---- VideoAdNetwork result handlers ----
    void AdCallbackhandlerForMainMenu(engine::ShowResult result);
    void AdCallbackhandlerForLevelSelection(engine::ShowResult result);
    void AdCallbackhandlerForCharacterSelectCoins(engine::ShowResult result);
    void AdCallbackhandlerForDoubleReward(engine::ShowResult result);
    void AdCallbackhandlerForSkipLevel(engine::ShowResult result);
    void AdCallbackhandlerForGameplayCoins(engine::ShowResult result);

    // ---- MainAdNetwork handlers: banner ----
    void HandleAdLoaded(engine::MainAdObject& sender, const engine::MainAdEventArgs& args);
    void HandleAdFailedToLoad(engine::MainAdObject& sender, const engine::MainAdFailedToLoadEventArgs& args);
    void HandleAdOpened(engine::MainAdObject& sender, const engine::MainAdEventArgs& args);
    void HandleAdClosed(engine::MainAdObject& sender, const engine::MainAdEventArgs& args);
    void HandleAdLeftApplication(engine::MainAdObject& sender, const engine::MainAdEventArgs& args);
    // ---- interstitial ----
    void HandleInterstitialLoaded(engine::MainAdObject& sender, const engine::MainAdEventArgs& args);
    void HandleInterstitialFailedToLoad(engine::MainAdObject& sender,
                                        const engine::MainAdFailedToLoadEventArgs& args);
    void HandleInterstitialOpened(engine::MainAdObject& sender, const engine::MainAdEventArgs& args);
    void HandleInterstitialClosed(engine::MainAdObject& sender, const engine::MainAdEventArgs& args);
    void HandleInterstitialLeftApplication(engine::MainAdObject& sender, const engine::MainAdEventArgs& args);
    // ---- rewarded video ----
    void HandleRewardBasedVideoLoaded(engine::MainAdObject& sender, const engine::MainAdEventArgs& args);
    void HandleRewardBasedVideoFailedToLoad(engine::MainAdObject& sender,
                                            const engine::MainAdFailedToLoadEventArgs& args);
    void HandleRewardBasedVideoOpened(engine::MainAdObject& sender, const engine::MainAdEventArgs& args);
    void HandleRewardBasedVideoStarted(engine::MainAdObject& sender, const engine::MainAdEventArgs& args);
    void HandleRewardBasedVideoClosed(engine::MainAdObject& sender, const engine::MainAdEventArgs& args);
    void HandleRewardBasedVideoRewarded(engine::MainAdObject& sender, const engine::MainAdReward& args);
    void HandleRewardBasedVideoLeftApplication(engine::MainAdObject& sender,
                                               const engine::MainAdEventArgs& args);

  private:
    void RaiseRewardFlag(int purpose);
    void ShowVideoRewarded(void (AdsManager::*handler)(engine::ShowResult));
    void SubscribeRewardBasedVideoHandlers();
    void SubscribeBannerHandlers(engine::MainBannerView& banner);
    void SubscribeInterstitialHandlers(engine::MainInterstitial& ad);
    void SetAltInterstitialCallbacks(engine::AltInterstitialAd& ad);
    void SetAltRewardedVideoCallbacks(engine::AltRewardedVideoAd& ad);
    engine::AdNetworks& networks() const;

    // A duplicate made while another manager lives: it removes itself and never touches the networks
    // (set once, when it first becomes active).
    bool isDuplicate_ = false;
    // The interstitials on screen now, kept apart from the ones newly requested so
    // a re-request never tears down an advert the player is looking at
    // (cleared when: that advert closes, or the manager goes).
    std::unique_ptr<engine::MainInterstitial> shownInterstitial_;
    std::unique_ptr<engine::AltInterstitialAd> shownInterstitialAd_;
    std::unique_ptr<engine::AltRewardedVideoAd> shownRewardedVideoAd_;
};

// The object start-up spawns for the ad manager: configured from data/ads.json.
engine::Template AdsManagerTemplate();
