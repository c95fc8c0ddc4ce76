#pragma once

#include <memory>
#include <string>

#include "platform/adnetworks/AltAdNetwork.h"
#include "platform/adnetworks/MainAdNetwork.h"
#include "platform/adnetworks/VideoAdNetwork.h"
#include "platform/core/Engine.h"

namespace engine {

struct LocalAdConfig;

// The app's three advert networks. Whatever is not installed when first asked
// for is the local offline network, configured from data/ads.json; tests
// install their doubles first. Made fresh with every engine.
class AdNetworks : public EngineService {
  public:
    ~AdNetworks() override;

    template <class T>
    T& InstallMain(std::unique_ptr<T> network) {
        T& installed = *network;
        main_ = std::move(network);
        return installed;
    }
    template <class T>
    T& InstallAlt(std::unique_ptr<T> network) {
        T& installed = *network;
        alt_ = std::move(network);
        return installed;
    }
    template <class T>
    T& InstallVideo(std::unique_ptr<T> network) {
        T& installed = *network;
        video_ = std::move(network);
        return installed;
    }

    // How the local networks behave when they are made; set before the first use.
    void ConfigureLocal(LocalAdConfig config);

    MainAdNetwork& main();
    AltAdNetwork& alt();
    VideoAdNetwork& video();

  private:
    const LocalAdConfig& LocalConfig();

    // All cleared when: the engine goes (each app starts with none installed).
    std::unique_ptr<LocalAdConfig> localConfig_;
    std::unique_ptr<MainAdNetwork> main_;
    std::unique_ptr<AltAdNetwork> alt_;
    std::unique_ptr<VideoAdNetwork> video_;
};

// What the game asks of VideoAdNetwork: readiness and show, on the app's network.
struct VideoAds {
    static constexpr const char* kDefaultPlacement = "";
    static bool IsReady(const std::string& placementId = kDefaultPlacement);
    static void Show(const std::string& placementId, const ShowOptions& options = {});
};

}  // namespace engine
