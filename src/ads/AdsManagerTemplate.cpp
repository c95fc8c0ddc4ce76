#include <string>

#include "ads/AdsConfig.h"
#include "ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

engine::Template AdsManagerTemplate() {
    return engine::Template{
        "AdsManager", [](engine::Node& root) {
            AdsManager& manager = root.AddComponent<AdsManager>();
            try {
                const AdsConfig config = AdsConfig::Load(AdsConfig::ShippedPath());
                config.ApplyTo(manager);
                // Only the first manager's networks are ever made, so a
                // duplicate's call here changes nothing that is running.
                if (!AdsManager::instance) {
                    engine::Service<engine::AdNetworks>().ConfigureLocal(config.localNetworks);
                }
            } catch (const AdsConfigError& error) {
                // Adverts are optional: the game plays on without identifiers.
                engine::Log::Error(std::string("Advert configuration refused: ") + error.what());
            }
        }};
}
