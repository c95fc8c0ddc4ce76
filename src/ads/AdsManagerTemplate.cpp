#include <string>

#include "ads/AdsConfig.h"
#include "ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

engine::Template AdsManagerTemplate() {
    return engine::Template{
        "AdsManager", [](engine::Node& root) {
            AdsConfig config;
            try {
                config = AdsConfig::Load(AdsConfig::ShippedPath());
            } catch (const AdsConfigError& error) {
                // Adverts are optional: without a manager no advert is asked for, and every rewarded
                // button says there is no video, as it does when no network has one.
                engine::Log::Error(std::string("Advert configuration refused, adverts are off: ") +
                                   error.what());
                return;
            }
            // Asked before the manager is added: it may take the instance as it is.
            const bool first = !AdsManager::instance;
            AdsManager& manager = root.AddComponent<AdsManager>();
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
        }};
}
