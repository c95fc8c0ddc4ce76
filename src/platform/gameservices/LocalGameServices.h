#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/gameservices/GameServicesPlatform.h"
#include "platform/gameservices/GameServicesStore.h"

namespace engine {

class Node;

// How the local backend behaves (data/services.json, "localBackend").
struct LocalGameServicesConfig {
    struct Entry {
        std::string id;
        std::string name;
        std::string description;
    };
    // The account's display name; empty: the account has none, and signing in names nobody.
    std::string displayName;
    // Where the store lives: "" keeps it in memory, for this run unless a keeper keeps it.
    std::filesystem::path storePath;
    std::shared_ptr<StoreImageKeeper> keeper;
    double signInDelay = 0.5;  // real seconds the sign-in takes
    bool signInSucceeds = true;
    std::vector<Entry> achievements;
    std::vector<Entry> leaderboards;
};

// The game-services platform the game runs with offline: a local account,
// achievements and every score in a SQLite file beside the profile (or in the page's storage
// in the browser), and its own
// achievements and leaderboards screens ("GameServicesScreen", closed with
// "GameServicesScreen/Close").
class LocalGameServices final : public GameServicesPlatform {
  public:
    static constexpr int kSortingOrder = 29000;
    static constexpr double kToastSeconds = 2.5;

    explicit LocalGameServices(LocalGameServicesConfig config);
    ~LocalGameServices() override;

    void Authenticate(std::function<void(bool success)> done) override;
    bool IsAuthenticated() const override { return authenticated_; }
    std::string DisplayName() const override;
    void ReportProgress(const std::string& achievementId, double progress,
                        std::function<void(bool)> done) override;
    void ReportScore(const std::string& leaderboardId, int64_t score,
                     std::function<void(bool)> done) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;

    GameServicesStore& store() { return store_; }
    bool IsScreenShown() const;
    void CloseScreen();

    // "Mon 3 Jun 2024 14:05" for a local tick count.
    static std::string FormatTicks(uint64_t ticks);

  private:
    // The platform's own word on a sign-in ("GameServicesToast"), gone after a moment.
    void ShowToast(const std::string& message);
    std::string SignInMessage() const;
    Node& OpenScreen(const std::string& title);
    void AddRow(Node& list, int index, const std::string& title, const std::string& detail, bool highlighted);

    LocalGameServicesConfig config_;
    GameServicesStore store_;
    // Signed in for this run of the app (cleared when: the app starts).
    bool authenticated_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // The achievements or leaderboards screen on show (cleared when: it closes).
    Ref<Node> screen_;
};

}  // namespace engine
