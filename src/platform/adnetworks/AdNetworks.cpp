/*
 * Hands out the three networks, building a local one on the first request for a slot that is still
 * empty and keeping it for later requests. The VideoAds helpers forward to the video slot, so even
 * a readiness query can create that network.
 */
#include "platform/adnetworks/AdNetworks.h"

#include "platform/adnetworks/AdOverlay.h"
#include "platform/adnetworks/LocalAdNetworks.h"

namespace engine {

// Defined here because destroying localConfig_ needs the complete LocalAdConfig type, which the
// header only forward-declares.
AdNetworks::~AdNetworks() = default;

void AdNetworks::ConfigureLocal(LocalAdConfig config) {
    localConfig_ = std::make_unique<LocalAdConfig>(std::move(config));
    Service<AdOverlay>().Seed(localConfig_->seed);
}

MainAdNetwork& AdNetworks::main() {
    if (!main_) {
        main_ = std::make_unique<LocalMainAdNetwork>(LocalConfig().main);
    }
    return *main_;
}

AltAdNetwork& AdNetworks::alt() {
    if (!alt_) {
        alt_ = std::make_unique<LocalAltAdNetwork>(LocalConfig().alt);
    }
    return *alt_;
}

VideoAdNetwork& AdNetworks::video() {
    if (!video_) {
        video_ = std::make_unique<LocalVideoAdNetwork>(LocalConfig().video, LocalConfig().videoPlacements);
    }
    return *video_;
}

const LocalAdConfig& AdNetworks::LocalConfig() {
    if (!localConfig_) {
        // Falling back to defaults does not reseed the overlay's dice, unlike ConfigureLocal.
        localConfig_ = std::make_unique<LocalAdConfig>();
    }
    return *localConfig_;
}

bool VideoAds::IsReady(const std::string& placementId) {
    return Service<AdNetworks>().video().IsReady(placementId);
}

void VideoAds::Show(const std::string& placementId, const ShowOptions& options) {
    Service<AdNetworks>().video().Show(placementId, options);
}

}  // namespace engine
