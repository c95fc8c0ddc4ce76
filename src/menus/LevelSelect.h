#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"

namespace engine {
class AudioSource;
class Image;
class Node;
class Text;
}  // namespace engine
class CharacterSelection;
class GameData;
class InfoDialoge;
class LevelObjective;
class TopBarScript;

// Mission selection: the numbered missions of story one on pages of five,
// locks past the player's progress, the highlight of the selected mission, its
// briefing, and the play button that loads the gameplay scene. A screen shown
// and hidden many times on one instance: every showing recomputes the page and
// the selection from the profile.
class LevelSelect : public engine::Component {
  public:
    static constexpr int kMissionsPerPage = 5;
    // Stars a card can show, one for each head shot of the mission's best win.
    static constexpr int kMostStars = 5;
    static constexpr int kCoinsReward = 100;
    static constexpr const char* kNoVideoMessage = "No video found! Try again later.";
    static constexpr const char* kCoinsMessage = "You received 100 coins";

    // ---- scene configuration ----
    std::shared_ptr<const GameData> gameData;
    engine::Ref<engine::Node> levelSelectionScreen;  // set to its own object when first active
    engine::Ref<::CharacterSelection> gearSelection;
    engine::Ref<LevelObjective> lvlObjective;
    std::vector<engine::Ref<engine::Node>> levelsPage;
    std::vector<engine::Ref<engine::Node>> levelsOfStoryOne;
    std::string selectedImg;
    std::string defaultImg;
    engine::Ref<engine::Text> mapText;
    engine::Ref<TopBarScript> topBar;
    engine::Ref<engine::AudioSource> buttonAudioSource;
    std::string storySceneName_One = "StoryOne_Levels";
    // Kept for the design: no second or third story has levels.
    std::string storySceneName_Two = "StoryTwo_Levels";
    std::string storySceneName_Three = "StoryThree_Levels";
    engine::Ref<engine::Node> Loading;
    engine::Ref<engine::Image> loadingRadial;
    engine::Ref<engine::Text> loadingText;
    engine::Ref<InfoDialoge> infoDialoge;

    // ---- screen state (cleared when the menu scene loads) ----
    int levelPageCounter = 0;
    int levelCounter = 0;
    std::shared_ptr<engine::SceneLoad> ao;

    void OnFirstActive() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void CheckLocks();
    // Ticks each won mission's card and lights its stars.
    void MarkWon();
    void InitializeLevels();
    void InitializeLevelsPage();
    void LoadLevel(int id);
    void NextButton();
    void PreviousButton();
    void SetMap(int value);
    // Bound to a locked mission's card: says which mission opens it.
    void LockedMission(int id);
    // "Complete mission 4 to unlock" for the mission of index 4 (the fifth).
    static std::string UnlockMessage(int id);
    void PlayLevel();
    engine::Routine LoadTheLevel(std::string sceneName);
    void GetFreeCoins();
    void YesLevelSelectReward();
    void NoLevelSelectReward();
    void MainNetworkRewardPlayer();
    void CharacterSelection();
    void ShowAdsOnBackButton();
    void AdsOnBackButton();

    // The mission the screen can brief and play: past the last mission (the story
    // won) the last one, never an index beyond the tables.
    int PlayableIndex(int index) const;
    int MissionCount() const;

  private:
    static int PageOf(int index);
    void ShowPage(int page);
    void PlayClick();
    void ShowStoryLabel();
    void SetLoadingProgress(float fill, int percent);
};
