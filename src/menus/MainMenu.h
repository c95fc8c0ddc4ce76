#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioSource;
class Node;
}  // namespace engine
class InfoDialoge;
class Settings;
class TopBarScript;

// The first screen of the menu scene. On arrival it either shows itself or goes
// straight to mission selection (after a mission), refreshes the top bar and the
// settings panel, and serves the menu's buttons. A screen entered and left many
// times on one instance: every showing runs the arrival sequence again.
class MainMenu : public engine::Component {
  public:
    static constexpr int kCoinsReward = 100;
    static constexpr const char* kNoVideoMessage = "No video found! Try again later.";
    static constexpr const char* kCoinsMessage = "You received 100 coins";

    // ---- scene configuration ----
    // The object carrying this menu; set to it again when first active.
    engine::Ref<engine::Node> mainMenuScreen;
    engine::Ref<engine::Node> levelSelection;
    // The sniper shop's screen, carrying its CharacterSelection.
    engine::Ref<engine::Node> gearSelection;
    engine::Ref<TopBarScript> topBar;
    engine::Ref<Settings> settings;
    engine::Ref<engine::Node> exitButton;
    engine::Ref<engine::AudioSource> buttonAudioSource;
    engine::Ref<InfoDialoge> infoDialoge;
    // Addresses outside the game (data/links.json).
    std::string storeDetailsAddress;
    std::string developerPage;
    std::string socialPage;

    void OnFirstActive() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void CharacterSelection();
    void GetFreeCoins();
    void YesMainMenuReward();
    void NoMainMenuReward();
    void MainNetworkRewardPlayer();
    void ShowAchievements();
    void ShowLeaderboard();
    void RateUs();
    void Promotion(const std::string& s);
    void MoreGames();
    void OpenSocialPage();
    void OpenURL(const std::string& val);
    void ToggleObject(const engine::Ref<engine::Node>& target);
    void Exit();

  private:
    void ArrivalSequence();
    void GrantCoins();
    void PlayClick();
};
