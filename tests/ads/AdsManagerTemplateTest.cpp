/*
 * Spawns the manager from its template and checks that the shipped advert configuration reaches
 * both it and the local networks. Simulated time runs first past the load delays, then past the
 * main network's quiet start.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include "ads/AdsConfig.h"
#include "ads/AdsManager.h"
#include "platform/core/Node.h"
#include "support/EngineFixture.h"

namespace {

class AdsManagerTemplateTest : public testing_support::EngineFixture {};

TEST_F(AdsManagerTemplateTest, TheSpawnedManagerRunsOnTheLocalNetworksConfiguredFromTheDataFile) {
    const AdsConfig config = AdsConfig::Load(AdsConfig::ShippedPath());
    engine::Spawn(AdsManagerTemplate());
    RunFrames(1);
    ASSERT_TRUE(AdsManager::instance);
    EXPECT_EQ(AdsManager::instance->altInterstitialPlacementId, config.altInterstitialPlacementId);
    EXPECT_EQ(AdsManager::instance->testMode, config.adMode == AdMode::TestMode);

    // The three networks load side by side, so the longest delay decides when all are ready; the
    // extra 0.1 s below steps past that moment.
    const double ready = std::max({config.localNetworks.main.loadDelay, config.localNetworks.alt.loadDelay,
                                   config.localNetworks.video.loadDelay});
    RunFor(ready + 0.1);
    EXPECT_TRUE(engine::VideoAds::IsReady());
    EXPECT_TRUE(engine::VideoAds::IsReady(config.rewardedVideoPlacement));
    EXPECT_TRUE(AdsManager::instance->rewardBasedVideo->IsLoaded());
    EXPECT_TRUE(AdsManager::instance->IsAltInterstitialAvailable());
    // Loaded, but held back in the session's first two minutes, which bring no full-screen advert.
    EXPECT_FALSE(AdsManager::instance->interstitial->IsLoaded());
    // Added to the time already run, this carries the session beyond the quiet start whatever
    // length the data file gives it.
    RunFor(config.localNetworks.main.capQuietStart);
    EXPECT_TRUE(AdsManager::instance->interstitial->IsLoaded());
}

}  // namespace
