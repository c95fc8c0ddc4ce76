#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/adnetworks/AdEvent.h"
#include "platform/adnetworks/MainAdRequest.h"

namespace engine {

struct MainAdSize {
    int width = 320;
    int height = 50;
    // The network's standard phone banner.
    static constexpr MainAdSize Banner() { return MainAdSize{320, 50}; }
};

enum class MainAdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct MainAdEventArgs {};
struct MainAdFailedToLoadEventArgs {
    std::string message;
};
struct MainAdReward {
    std::string type;
    double amount = 0.0;
};

// Base of the network's advert objects: the sender handlers receive.
class MainAdObject {
  public:
    MainAdObject();
    virtual ~MainAdObject() = default;
    MainAdObject(const MainAdObject&) = delete;
    MainAdObject& operator=(const MainAdObject&) = delete;
    // Unique for the run of the app; tells a shown advert from a newer one.
    uint64_t serial() const { return serial_; }

  private:
    uint64_t serial_;
};

using MainAdHandler = AdEvent<MainAdObject&, const MainAdEventArgs&>;
using MainAdFailedHandler = AdEvent<MainAdObject&, const MainAdFailedToLoadEventArgs&>;
using MainAdRewardHandler = AdEvent<MainAdObject&, const MainAdReward&>;

// A banner: loads itself, then stays on screen while shown.
class MainBannerView : public MainAdObject {
  public:
    MainAdHandler OnAdLoaded;
    MainAdFailedHandler OnAdFailedToLoad;
    MainAdHandler OnAdOpening;
    MainAdHandler OnAdClosed;
    MainAdHandler OnAdLeavingApplication;

    virtual void LoadAd(const MainAdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
    virtual const std::string& unitId() const = 0;
};

// A full-screen advert shown once per load.
class MainInterstitial : public MainAdObject {
  public:
    MainAdHandler OnAdLoaded;
    MainAdFailedHandler OnAdFailedToLoad;
    MainAdHandler OnAdOpening;
    MainAdHandler OnAdClosed;
    MainAdHandler OnAdLeavingApplication;

    virtual void LoadAd(const MainAdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual const std::string& unitId() const = 0;
};

// The network's one rewarded video for the app: load it, show it, and the
// network reports the reward when the player watched to its reward point.
class MainRewardBasedVideo : public MainAdObject {
  public:
    MainAdHandler OnAdLoaded;
    MainAdFailedHandler OnAdFailedToLoad;
    MainAdHandler OnAdOpening;
    MainAdHandler OnAdStarted;
    MainAdRewardHandler OnAdRewarded;
    MainAdHandler OnAdClosed;
    MainAdHandler OnAdLeavingApplication;

    virtual void LoadAd(const MainAdRequest& request, const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

// The MainAdNetwork client: initialised with the application identifier, it
// makes banners and interstitials and holds the one rewarded video.
class MainAdNetwork {
  public:
    virtual ~MainAdNetwork() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual std::unique_ptr<MainBannerView> CreateBanner(const std::string& unitId, MainAdSize size,
                                                         MainAdPosition position) = 0;
    virtual std::unique_ptr<MainInterstitial> CreateInterstitial(const std::string& unitId) = 0;
    virtual MainRewardBasedVideo& RewardBasedVideo() = 0;
};

}  // namespace engine
