#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ads/AdMode.h"
#include "platform/adnetworks/LocalAdNetworks.h"

class AdsManager;

class AdsConfigError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The advert configuration of data/ads.json: the mode, every network
// identifier (live and test) and how the local offline networks behave.
struct AdsConfig {
    AdMode adMode = AdMode::TestMode;
    std::string appId;
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string rewardVideoUnitId;
    std::string testAppId;
    std::string testBannerUnitId;
    std::string testInterstitialUnitId;
    std::string testRewardVideoUnitId;
    std::string testDeviceId;
    std::string altInterstitialPlacementId;
    std::string altRewardVideoPlacementId;
    std::string rewardedVideoPlacement = "rewardedVideo";
    engine::LocalAdConfig localNetworks;

    // Reads and checks a file; throws AdsConfigError naming the file, the entry and the reason.
    static AdsConfig Load(const std::filesystem::path& path);
    static AdsConfig Parse(std::string_view text, std::string_view source);
    // data/ads.json in the game's data folder.
    static std::filesystem::path ShippedPath();

    // Sets the manager's configured fields.
    void ApplyTo(AdsManager& manager) const;
};
