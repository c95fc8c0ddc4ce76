#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Scheduler.h"

namespace engine {
class AudioSource;
class Node;
class Text;
class Toggle;
}  // namespace engine

class GameData;
class InfoDialoge;
class SenstivitySettings;
class TextTyper;

// The mission manager of the gameplay scene: the briefing, the countdown and
// the on-screen counters, the completion and failure outcomes with cash,
// progress and rewarded videos, and pause with the in-mission settings. Leaving
// asks DepartureAdverts for the advert of the departure.
// A fresh one comes with every load of the gameplay scene; only the statics
// carry over from attempt to attempt.
class GameStateManager : public engine::Component {
  public:
    // ---- app-lifetime statics (cleared when the app starts) ----
    // The manager of the gameplay scene currently open; replaced by every newly opened one.
    static engine::Ref<GameStateManager> instance;
    // Play is live: the bullet camera may only change the clock while this is true.
    static bool isGameRunning;
    // Completions since launch, for the rating prompt's every-other parity.
    static int rateScreenCounter;
    // Where the departure adverts' cycle stands (DepartureAdverts keeps it).
    static int& adsCounter;

    // Characters the rules saw fall to a head shot in this attempt (cleared when: the scene opens).
    int headShotKills = 0;

    // ---- scene configuration: briefing and play ----
    std::shared_ptr<const GameData> gameData;
    engine::Ref<engine::Node> gameObjectiveScreen;
    engine::Ref<engine::Node> skipButton;
    engine::Ref<TextTyper> objectiveTextTyperwithOutCutScene;
    engine::Ref<engine::Text> hintText;
    engine::Ref<engine::Node> pauseButton;
    engine::Ref<engine::Node> timeBar;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Node> gameplayScreen;
    engine::Ref<engine::Text> hintTextGameplay;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Text> killingInfoText;
    engine::Ref<engine::Text> aliveEnemiesText;
    engine::Ref<engine::Text> killedEnemiesText;
    engine::Ref<engine::Node> gesture;  // may be unset
    engine::AudioClipPtr alarm;
    engine::AudioClipPtr loseEffect;
    engine::AudioClipPtr winEffect;
    engine::Ref<engine::Node> levelFailScreen;
    engine::Ref<engine::Text> timesUpText;
    // The failure screen's line that names the rule that failed; may be unset.
    engine::Ref<engine::Text> failureCauseText;

    // ---- scene configuration: pause and settings ----
    engine::Ref<engine::AudioSource> buttonAudioSource;
    engine::Ref<engine::AudioSource> bgMusicAudioSource;
    engine::Ref<SenstivitySettings> sensitivity;
    engine::Ref<engine::Toggle> ambientSound;
    engine::Ref<engine::Toggle> ambientMusic;
    engine::Ref<engine::Toggle> colorEffectToggle;
    engine::Ref<engine::Node> gamePauseScreen;

    // ---- scene configuration: outcome ----
    engine::Ref<engine::Node> levelCompletedScreen;
    engine::Ref<engine::Node> gameRateScreen;
    engine::Ref<engine::Text> currentEarnedCash;
    engine::Ref<engine::Node> doubleRewardBtn;
    engine::Ref<engine::Node> skipLevel;
    engine::Ref<engine::Node> doubleReward;
    engine::Ref<InfoDialoge> infoDialoge;
    engine::Ref<engine::Node> loading;
    std::string canvasSceneName = "Menus";

    // ---- mission attempt state (cleared when the gameplay scene reloads) ----
    engine::Ref<engine::AudioSource> source;  // taken from the manager's own node when it starts
    bool isSkippedCutScene = false;           // also cleared each time the manager is enabled
    bool useTimeLimit = false;
    float minutes = 0.0f;
    float seconds = 59.0f;
    bool timeCheck = false;
    bool alarmCheck = false;
    int aliveEnemiesCounter = 0;
    int killedEnemiesCounter = 0;
    int levelCash = 0;
    int cashForCurrentLevel = 0;
    engine::Ref<engine::Node> currentPlayer;
    // The first cause a rule gave for failing; the failure screen names it.
    std::string failureCause;

    // The attempt is over once an outcome (completion, failure or the time-out) has been shown:
    // nothing fires, no further request is heard and no second outcome runs.
    bool AttemptOver() const { return outcome_ != Outcome::None; }
    // Whether a screen stands over play: the briefing, pause or an outcome while a mission manager
    // is open, or a full-screen advert anywhere. The game's controls are held back while it does.
    static bool ScreenOverPlay();

    // ---- lifecycle ----
    void OnFirstActive() override;
    void OnEnable() override;
    void OnStart() override;
    void Update() override;

    // ---- mission run ----
    void SetCurrentLevelObjective(int getLevelCash, bool getUseTime, float getSeconds, float getMinutes,
                                  engine::Ref<engine::Node> playerPos);
    void CutSceneCompleted();
    void SkipCutScene();
    void OkButton();
    void SetEnemiesAlive();
    void SetEnemiesKilled();
    void ShowKillingText(std::string s);
    void SetInformation(const std::string& s);
    // Kept for the design: nothing calls SetTrue or SetFalse.
    void SetTrue(engine::Node& target);
    void SetFalse(engine::Node& target);
    void ToggleObject(engine::Node& target);
    void SpawnPlayer();
    void HideGesture();
    void TimeDown();
    void TimeFailed();

    // ---- mission outcome ----
    void LevelCompleted(float time);
    void LevelFailed(float time);
    void LevelFailed();
    // Names why the attempt fails, for the failure screen. The first cause given holds: a later
    // rule breaking behind an outcome already decided does not rename it.
    void SetFailureCause(const std::string& cause);
    void LevelCompleted();
    void CalculateCashForLevel(int c);
    int GetTotalCash() const;
    // Kept for the design: nothing calls it.
    void SaveScore(int s);
    void DoubleRewardVideo();
    void SkipLevelWatchVideo();
    void NextButton();
    void RetryButton();
    void MainMenuButton();
    void LevelsButton();
    void DoubleTheReward();
    void SkipTheLevel();
    void RewardedVideoFailed();
    void MainNetworkRewardDouble();

    // ---- pause and settings ----
    void InitializeSettings();
    void PauseGame();
    // The pause a lost focus makes (the window hidden, the phone turned): the player did not ask
    // for it, so it shows no advert.
    void PauseOnFocusLoss();
    void ResumeGame();
    void Set_AmbientSound();
    void Set_AmbientMusic();
    void Set_ColorEffect();
    void TurnSound();
    void TurnMusic();

  private:
    void HoldRewardReceivers();
    void Pause(bool withAdvert);
    // The back key pauses whenever the pause button could be pressed.
    void PauseOnBackKey();
    enum class Outcome { None, Completed, Failed, TimeOver };

    void ShowCompletion();

    engine::Routine ShowKillingTextRoutine(std::string s);
    void BeginObjectiveTyping();
    void ShowHint(engine::Text* line);
    void RaiseStoryProgress();
    void RecordHeadShots();
    void ShowFailureCause();
    void PollRewardFlags();
    void ReportScore();
    void CheckAchievements();
    void PrepareToLeave();
    // How many missions the story has: Next leads on until the last of them.
    int StoryMissionCount() const;
    void PlayOnSource(const engine::AudioClipPtr& clip);
    void PlayButtonClick();

    // Cleared when: the gameplay scene reloads (every attempt has a fresh manager).
    Outcome outcome_ = Outcome::None;
    // A delayed outcome is on its way: the countdown stays stopped, even across a pause.
    // Cleared when: the gameplay scene reloads.
    bool outcomeRequested_ = false;
};
