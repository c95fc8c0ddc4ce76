#include <string>

#include "ads/AdsConfig.h"
#include "ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

engine::Template AdsManagerTemplate() {
    return engine::Template{
        "AdsManager", [](engine::Node& root) {
            // Asked before the manager is added: it may take the instance as it is.
            const bool first = !AdsManager::instance;
            AdsManager& manager = root.AddComponent<AdsManager>();
            try {
                const AdsConfig config = AdsConfig::Load(AdsConfig::ShippedPath());
                config.ApplyTo(manager);
                // Only the first manager's networks are ever made, so a duplicate leaves the running ones
                // alone.
                if (first) {
                    auto& networks = engine::Service<engine::AdNetworks>();
                    networks.ConfigureLocal(config.localNetworks);
                    // VideoAdNetwork sets itself up when the app starts, not on the game's first
                    // question, so its adverts are already loading when a screen asks.
                    networks.video();
                }
            } catch (const AdsConfigError& error) {
                // Adverts are optional: the game plays on without identifiers.
                engine::Log::Error(std::string("Advert configuration refused: ") + error.what());
            }
        }};
}
