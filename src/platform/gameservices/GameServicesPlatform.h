#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.h"

namespace engine {

struct LocalGameServicesConfig;

// A game-services platform: signs the local user in, takes achievement progress
// and leaderboard scores, and shows its own achievements and leaderboards screens.
class GameServicesPlatform {
  public:
    virtual ~GameServicesPlatform() = default;

    // Default client configuration: no extra scopes or options.
    virtual void Configure() {}
    virtual void SetDebugLogging(bool) {}
    // Makes it the app's active social platform.
    virtual void Activate() {}

    // Interactive sign-in as the platform provides it; `done(success)` comes later.
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    // Empty when the account has no display name.
    virtual std::string DisplayName() const = 0;

    // Progress in percent (100 unlocks). `done(success)` may come later.
    virtual void ReportProgress(const std::string& achievementId, double progress,
                                std::function<void(bool)> done) = 0;
    // May throw on a platform error.
    virtual void ReportScore(const std::string& leaderboardId, int64_t score,
                             std::function<void(bool)> done) = 0;

    virtual void ShowAchievementsUI() = 0;
    // Every leaderboard of the game.
    virtual void ShowLeaderboardUI() = 0;
};

// The app's game-services platform. When none is installed at first use it is
// the local backend with its store in the profile folder; tests install theirs
// first. Made fresh with every engine.
class GameServices : public EngineService {
  public:
    ~GameServices() override;

    template <class T>
    T& Install(std::unique_ptr<T> platform) {
        T& installed = *platform;
        platform_ = std::move(platform);
        return installed;
    }
    // How the local backend is made, if it is; set before the first use.
    void ConfigureLocal(LocalGameServicesConfig config);
    GameServicesPlatform& platform();

  private:
    // Both cleared when: the engine goes (each app starts with none installed).
    std::unique_ptr<LocalGameServicesConfig> localConfig_;
    std::unique_ptr<GameServicesPlatform> platform_;
};

}  // namespace engine
