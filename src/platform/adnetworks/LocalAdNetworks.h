#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/adnetworks/AdFrequencyCap.h"
#include "platform/adnetworks/AltAdNetwork.h"
#include "platform/adnetworks/MainAdNetwork.h"
#include "platform/adnetworks/VideoAdNetwork.h"

namespace engine {

// How one local network behaves (data/ads.json, "localNetworks").
struct LocalAdNetworkConfig {
    double loadDelay = 1.0;     // real seconds from a load to its answer
    double fillRate = 1.0;      // chance that a load gets an advert
    double showFailRate = 0.0;  // chance that a loaded advert fails when shown (and is used up)
    // VideoAdNetwork asks again after a load without an advert, as a real network refills: first
    // after `retryDelay` real seconds, then twice as long after each further miss, up to the cap.
    double retryDelay = 5.0;
    double maxRetryDelay = 120.0;
    std::string failureMessage = "No fill";
    double closeAfter = 3.0;  // interstitials: seconds before they can be closed
    double rewardAt = 5.0;    // rewarded videos: seconds to the reward point
    // The network's frequency cap on full-screen adverts (AdFrequencyCap): real seconds between two,
    // and at the start of a session without any. Zero: uncapped.
    double capSeconds = 0.0;
    double capQuietStart = 0.0;
    std::string rewardType = "coins";
    double rewardAmount = 100.0;
    std::string headline = "Sniper Ops: Night Shift";
    std::string body = "The new chapter of the story is out. Tap to learn more.";
};

struct LocalAdConfig {
    LocalAdNetworkConfig main;
    LocalAdNetworkConfig alt;
    LocalAdNetworkConfig video;
    // Placements VideoAdNetwork serves, and whether each is a rewarded one.
    std::map<std::string, bool> videoPlacements{{"", false}, {"rewardedVideo", true}};
    uint32_t seed = 20240601u;
};

// The offline MainAdNetwork the game runs with: house adverts on the local overlay.
class LocalMainAdNetwork final : public MainAdNetwork {
  public:
    explicit LocalMainAdNetwork(LocalAdNetworkConfig config);
    ~LocalMainAdNetwork() override;
    void Initialize(const std::string& appId) override;
    std::unique_ptr<MainBannerView> CreateBanner(const std::string& unitId, MainAdSize size,
                                                 MainAdPosition position) override;
    std::unique_ptr<MainInterstitial> CreateInterstitial(const std::string& unitId) override;
    MainRewardBasedVideo& RewardBasedVideo() override;

    const std::string& appId() const { return appId_; }

  private:
    LocalAdNetworkConfig config_;
    std::shared_ptr<AdFrequencyCap> cap_;
    std::string appId_;
    std::unique_ptr<MainRewardBasedVideo> rewardBasedVideo_;
};

class LocalAltAdNetwork final : public AltAdNetwork {
  public:
    explicit LocalAltAdNetwork(LocalAdNetworkConfig config);
    std::unique_ptr<AltInterstitialAd> CreateInterstitial(const std::string& placementId) override;
    std::unique_ptr<AltRewardedVideoAd> CreateRewardedVideo(const std::string& placementId) override;

  private:
    LocalAdNetworkConfig config_;
    std::shared_ptr<AdFrequencyCap> cap_;
};

// Loads each configured placement when made (the network's own start-up), again after each show,
// and again after each load that got no advert, waiting longer after each miss in a row.
class LocalVideoAdNetwork final : public VideoAdNetwork {
  public:
    LocalVideoAdNetwork(LocalAdNetworkConfig config, std::map<std::string, bool> placements);
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId, const ShowOptions& options) override;

    // Real seconds before the next load after `misses` loads in a row without an advert (1 or more).
    static double RetryDelay(const LocalAdNetworkConfig& config, int misses);

  private:
    void Load(const std::string& placementId);
    void Answered(const std::string& placementId, bool filled);
    bool IsRewarded(const std::string& placementId) const;

    LocalAdNetworkConfig config_;
    AdFrequencyCap cap_;
    std::map<std::string, bool> rewarded_;
    // Cleared when: the placement's advert is shown.
    std::map<std::string, bool> ready_;
    // Loads in a row that got no advert. Cleared when: a load gets one.
    std::map<std::string, int> misses_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
