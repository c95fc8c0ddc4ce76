/*
 * Hands out the game-services platform, building the local one on first use when none is set.
 */
#include "platform/gameservices/GameServicesPlatform.h"

#include "platform/gameservices/LocalGameServices.h"

namespace engine {

GameServices::~GameServices() = default;

void GameServices::ConfigureLocal(LocalGameServicesConfig config) {
    localConfig_ = std::make_unique<LocalGameServicesConfig>(std::move(config));
}

GameServicesPlatform& GameServices::platform() {
    // The local config is read only here, so ConfigureLocal must come first.
    if (!platform_) {
        platform_ =
            std::make_unique<LocalGameServices>(localConfig_ ? *localConfig_ : LocalGameServicesConfig{});
    }
    return *platform_;
}

}  // namespace engine
