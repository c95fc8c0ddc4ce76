#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace engine {
class GameServicesPlatform;
}

// Why an interactive sign-in was asked for.
enum class SignPurpose { Achivement = 0, Leaderboard = 1 };

// The game's facade over the game-services platform: signs in at start-up,
// reports achievements and leaderboard scores, and opens the platform's own
// screens. Made once by the start-up scene and kept across scene loads; a later
// copy removes itself. It holds no game state.
class PlayServices : public engine::Component {
  public:
    // The single live facade (cleared when the app starts; empty until the first one is active).
    static engine::Ref<PlayServices> instance;

    // ---- configuration (data/services.json): the platform's identifiers for this game ----
    std::string loginId;
    std::string collectorId;
    std::string theHunterId;
    std::string theExecutionerId;
    std::string bloodThrustId;
    std::string headShotsId;
    std::string maxScoreId;

    void OnFirstActive() override;
    void OnStart() override;

    void Initialization();
    void SignIn();
    void SignIn(SignPurpose purpose);

    void Achivement_Login(double progress);
    void Achivement_Collector(double progress);
    void Achivement_TheHunter(double progress);
    void Achivement_TheExecutioner(double progress);
    void Achivement_BloodThrust(double progress);
    void Leaderboard_HeadShots(int64_t score);
    void Leaderboard_MaxScore(int64_t score);

    void ShowAchievementUI();
    void ShowLeaderboardUI();

  private:
    engine::GameServicesPlatform& platform() const;
    void ReportAchievement(const std::string& id, double progress);
    void ReportScore(const std::string& id, int64_t score);
    void OpenScreenFor(SignPurpose purpose);
    void TakeDisplayNameIfUnset();

    // A duplicate made while another facade lives: it removes itself and does nothing else
    // (set once, when it first becomes active).
    bool isDuplicate_ = false;
};

// The object start-up spawns for the game-services facade: configured from data/services.json.
engine::Template PlayServicesTemplate();
