#include "mission/GameStateManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/RewardReceivers.h"
#include "combat/SenstivitySettings.h"
#include "mission/InfoDialoge.h"
#include "mission/LevelLoader.h"
#include "mission/TextTyper.h"
#include "platform/adnetworks/AdOverlay.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AppStatics.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/core/Node.h"
#include "platform/input/InputWords.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "profile/GameData.h"
#include "profile/PlayerPrefsManager.h"
#include "services/AnalyticsReporter.h"
#include "services/PlayServices.h"

engine::Ref<GameStateManager> GameStateManager::instance;
bool GameStateManager::isGameRunning = false;
int GameStateManager::rateScreenCounter = 1;
int GameStateManager::adsCounter = 0;

namespace {

engine::AppStatics::OnAppStart resetManagerStatics{[] {
    GameStateManager::instance.reset();
    GameStateManager::isGameRunning = false;
    GameStateManager::rateScreenCounter = 1;
    GameStateManager::adsCounter = 0;
}};

// The outcome screens freeze the mission without stopping the clock outright.
constexpr double kOutcomeClockSpeed = 1e-7;

void SetActive(const engine::Ref<engine::Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

void SetTextActive(const engine::Ref<engine::Text>& text, bool active) {
    if (text) {
        text->node().SetActive(active);
    }
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) {
        text->SetText(std::move(value));
    }
}

// The shortest plain decimal form of a float: 1 for 1.0, 1.5 for 1.5.
std::string ShortestDecimal(float value) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

std::string TableEntry(const std::shared_ptr<const GameData>& data,
                       const std::vector<std::string> GameData::*table, int index) {
    if (!data || index < 0 || index >= static_cast<int>(((*data).*table).size())) {
        return "";
    }
    return ((*data).*table)[index];
}

std::string MissionNumberText() {
    return std::to_string(PlayerPrefsManager::GetCurrentLevelOfStoryOne() + 1);
}

void ReportMissionEvent(const std::string& name) {
    if (AnalyticsReporter::instance) {
        AnalyticsReporter::instance->AddEvent(name, {{"level_index", MissionNumberText()}});
    }
}

int OnOff(const engine::Ref<engine::Toggle>& toggle) {
    return toggle && toggle->isOn() ? PlayerPrefsManager::Yes : 0;
}

}  // namespace

// ---- lifecycle ----

void GameStateManager::OnFirstActive() {
    instance = this;
    // A fresh attempt waits for its briefing's OK, whatever the last scene left behind.
    isGameRunning = false;
    HoldRewardReceivers();
}

bool GameStateManager::ScreenOverPlay() {
    const auto* adverts = engine::Engine::Get().FindService<engine::AdOverlay>();
    if (adverts && adverts->IsShowing()) {
        return true;
    }
    const GameStateManager* manager = instance.get();
    return manager && (!isGameRunning || manager->AttemptOver());
}

// The double reward and the skip are granted by the newest mission manager, for as long
// as it lives (a later scene's manager takes them over).
void GameStateManager::HoldRewardReceivers() {
    engine::Ref<GameStateManager> self(this);
    RewardReceivers::Hold(RewardPurpose::DoubleReward, this,
                          {[self] {
                               if (self)
                                   self->DoubleTheReward();
                           },
                           [self] {
                               if (self)
                                   self->RewardedVideoFailed();
                           }});
    RewardReceivers::Hold(RewardPurpose::SkipLevel, this,
                          {[self] {
                               if (self)
                                   self->SkipTheLevel();
                           },
                           [self] {
                               if (self)
                                   self->RewardedVideoFailed();
                           }});
}

void GameStateManager::OnEnable() {
    InitializeSettings();
    isSkippedCutScene = false;
}

void GameStateManager::OnStart() {
    timeCheck = false;
    source = GetComponent<engine::AudioSource>();
    SetActive(timeBar, false);
    SetActive(pauseButton, false);
    SetActive(gameplayScreen, false);
    SetTextActive(hintTextGameplay, false);
}

void GameStateManager::Update() {
    if (useTimeLimit) {
        TimeDown();
    }
    PollRewardFlags();
    PauseOnBackKey();
}

void GameStateManager::PauseOnBackKey() {
    if (engine::TouchInput::Get().GetKeyDown(engine::TouchInput::kBackKey) && isGameRunning && pauseButton &&
        pauseButton->IsActiveInHierarchy()) {
        PauseGame();
    }
}

// ---- briefing ----

void GameStateManager::SetCurrentLevelObjective(int getLevelCash, bool getUseTime, float getSeconds,
                                                float getMinutes, engine::Ref<engine::Node> playerPos) {
    engine::GameClock::speed = 1.0;
    levelCash = getLevelCash;
    useTimeLimit = getUseTime;
    seconds = getSeconds;
    minutes = getMinutes;
    currentPlayer = playerPos;
    SetActive(gameObjectiveScreen, true);
    SetActive(skipButton, false);
    BeginObjectiveTyping();
    ShowHint(hintText.get());
}

void GameStateManager::BeginObjectiveTyping() {
    if (objectiveTextTyperwithOutCutScene) {
        objectiveTextTyperwithOutCutScene->StartTexting(TableEntry(
            gameData, &GameData::levelObjectives, PlayerPrefsManager::GetCurrentLevelOfStoryOne()));
    }
}

void GameStateManager::ShowHint(engine::Text* line) {
    if (line) {
        line->SetText(engine::InputWords(
            TableEntry(gameData, &GameData::levelHints, PlayerPrefsManager::GetCurrentLevelOfStoryOne())));
    }
}

void GameStateManager::CutSceneCompleted() {
    if (isSkippedCutScene) {
        return;
    }
    isSkippedCutScene = true;
    SetActive(skipButton, true);
}

void GameStateManager::SkipCutScene() {
    SetActive(skipButton, false);
    BeginObjectiveTyping();
    ShowHint(hintText.get());
    engine::GameClock::speed = 1.0;
}

void GameStateManager::OkButton() {
    if (AttemptOver()) {
        return;
    }
    timeCheck = true;
    isGameRunning = true;
    SetActive(timeBar, useTimeLimit);
    if (gesture) {
        gesture->SetActive(true);
        Schedule([this] { HideGesture(); }, 3.0);
    }
    SetActive(pauseButton, true);
    SetActive(gameObjectiveScreen, false);
    SetTextActive(hintTextGameplay, true);
    ShowHint(hintTextGameplay.get());
    SetActive(gameplayScreen, true);
    if (AdsManagerExists()) {
        ShowMainBanner();
    }
}

void GameStateManager::HideGesture() {
    SetActive(gesture, false);
}

// ---- counters and messages ----

void GameStateManager::SetEnemiesAlive() {
    ++aliveEnemiesCounter;
    SetText(aliveEnemiesText, std::to_string(aliveEnemiesCounter));
}

void GameStateManager::SetEnemiesKilled() {
    --aliveEnemiesCounter;
    SetText(aliveEnemiesText, std::to_string(aliveEnemiesCounter));
    ++killedEnemiesCounter;
    SetText(killedEnemiesText, std::to_string(killedEnemiesCounter));
}

void GameStateManager::ShowKillingText(std::string s) {
    StartRoutine(ShowKillingTextRoutine(std::move(s)));
}

engine::Routine GameStateManager::ShowKillingTextRoutine(std::string s) {
    co_await engine::NextFrame{};
    SetText(killingInfoText, s);
    SetTextActive(killingInfoText, true);
}

void GameStateManager::SetInformation(const std::string& s) {
    SetText(infoText, s);
    SetTextActive(infoText, true);
}

void GameStateManager::SetTrue(engine::Node& target) {
    target.SetActive(true);
}

void GameStateManager::SetFalse(engine::Node& target) {
    target.SetActive(false);
}

void GameStateManager::ToggleObject(engine::Node& target) {
    target.SetActive(!target.activeSelf());
}

void GameStateManager::SpawnPlayer() {
    SetActive(currentPlayer, true);
}

// ---- countdown ----

void GameStateManager::TimeDown() {
    if (!timeCheck) {
        return;
    }
    if (seconds <= 0.0f) {
        seconds = 59.0f;
        if (minutes >= 1.0f) {
            minutes -= 1.0f;
        } else {
            seconds = 0.0f;
            minutes = 0.0f;
            SetText(timeText,
                    ShortestDecimal(std::round(minutes)) + ":0" + ShortestDecimal(std::round(seconds)));
        }
    } else {
        seconds -= static_cast<float>(engine::GameClock::frameTime);
        const std::string minutePart = (minutes < 10.0f ? "0" : "") + ShortestDecimal(minutes);
        // A frame that overshoots the last second would read "-1"; the display stops at 00.
        const int wholeSeconds = std::max(0, static_cast<int>(std::floor(seconds)));
        const std::string secondPart = (seconds < 10.0f ? "0" : "") + std::to_string(wholeSeconds);
        SetText(timeText, minutePart + ":" + secondPart);
    }
    if (minutes <= 0.0f && seconds <= 10.0f && !alarmCheck) {
        alarmCheck = true;
        PlayOnSource(alarm);
    }
    if (minutes <= 0.0f && seconds <= 0.0f) {
        PlayOnSource(loseEffect);
        TimeFailed();
    }
}

void GameStateManager::TimeFailed() {
    if (AttemptOver()) {
        return;
    }
    outcome_ = Outcome::TimeOver;
    // Out of time is the end of play: gunmen stop, the bullet camera leaves the clock alone.
    isGameRunning = false;
    engine::GameClock::speed = 1.0;
    timeCheck = false;
    if (AdsManagerExists()) {
        HideMainBanner();
    }
    SetActive(levelFailScreen, true);
    SetTextActive(timesUpText, true);
    SetText(timesUpText, "Time Over.");
    SetText(timeText, "00:00");
}

// ---- outcome requests ----

// A delayed request still races the others: whichever comes due first is the outcome, and the
// rest find the attempt over when they come due.
void GameStateManager::LevelCompleted(float time) {
    if (AttemptOver()) {
        return;
    }
    outcomeRequested_ = true;
    timeCheck = false;
    Schedule([this] { LevelCompleted(); }, time);
}

void GameStateManager::LevelFailed(float time) {
    if (AttemptOver()) {
        return;
    }
    outcomeRequested_ = true;
    timeCheck = false;
    Schedule([this] { LevelFailed(); }, time);
}

void GameStateManager::LevelCompleted() {
    if (!AttemptOver()) {
        ShowCompletion();
    }
}

void GameStateManager::ShowCompletion() {
    outcome_ = Outcome::Completed;
    timeCheck = false;
    isGameRunning = false;
    if (AdsManagerExists()) {
        HideMainBanner();
    }
    if (PlayerPrefsManager::GetRateGame() != PlayerPrefsManager::Yes && rateScreenCounter % 2 == 0) {
        SetActive(gameRateScreen, true);
    }
    ++rateScreenCounter;
    ReportMissionEvent("level_complete");
    // The next mission and the pay go in one write: a kill or a full disk in between must never
    // leave one without the other.
    PlayerPrefsManager::WriteTogether([this] {
        RaiseStoryProgress();
        PlayerPrefsManager::SetCash(GetTotalCash());
    });
    SetText(currentEarnedCash, "Cash earned : " + std::to_string(GetTotalCash()));
    SetActive(levelCompletedScreen, true);
    ReportScore();
    CheckAchievements();
    PlayOnSource(winEffect);
    engine::GameClock::speed = kOutcomeClockSpeed;
}

void GameStateManager::LevelFailed() {
    if (AttemptOver()) {
        return;
    }
    outcome_ = Outcome::Failed;
    timeCheck = false;
    isGameRunning = false;
    if (AdsManagerExists()) {
        HideMainBanner();
    }
    ReportMissionEvent("level_fail");
    SetActive(levelFailScreen, true);
    ReportScore();
    engine::GameClock::speed = kOutcomeClockSpeed;
    SetTextActive(timesUpText, false);
    ShowFailureCause();
}

void GameStateManager::SetFailureCause(const std::string& cause) {
    if (failureCause.empty()) {
        failureCause = cause;
    }
}

void GameStateManager::ShowFailureCause() {
    SetText(failureCauseText, failureCause);
    SetTextActive(failureCauseText, !failureCause.empty());
}

void GameStateManager::RaiseStoryProgress() {
    const int map = PlayerPrefsManager::GetMap();
    if (map == 1 &&
        PlayerPrefsManager::GetCurrentLevelOfStoryOne() + 1 == PlayerPrefsManager::GetLevelsOfStory_One()) {
        PlayerPrefsManager::SetLevelsOfStory_One(PlayerPrefsManager::GetLevelsOfStory_One() + 1);
    } else if (map == 2 && PlayerPrefsManager::GetCurrentLevelOfStoryTwo() ==
                               PlayerPrefsManager::GetLevelsOfStory_Two()) {
        PlayerPrefsManager::SetLevelsOfStory_Two(PlayerPrefsManager::GetLevelsOfStory_Two() + 1);
    }
}

void GameStateManager::ReportScore() {
    if (PlayServicesExist()) {
        LeaderboardMaxScore(PlayerPrefsManager::GetCash());
    }
}

void GameStateManager::CheckAchievements() {
    if (!PlayServicesExist()) {
        return;
    }
    switch (PlayerPrefsManager::GetLevelsOfStory_One()) {
        case 16:
            ReportAchievement(Achievement::BloodThrust);
            break;
        case 11:
            ReportAchievement(Achievement::TheExecutioner);
            break;
        case 6:
            ReportAchievement(Achievement::TheHunter);
            break;
        default:
            break;
    }
}

// ---- cash ----

void GameStateManager::CalculateCashForLevel(int c) {
    cashForCurrentLevel += c;
}

int GameStateManager::GetTotalCash() const {
    return levelCash + cashForCurrentLevel;
}

void GameStateManager::SaveScore(int s) {
    PlayerPrefsManager::SetCash(s);
}

// ---- rewarded videos ----

void GameStateManager::DoubleRewardVideo() {
    if (VideoNetworkReady()) {
        ShowVideoRewardedForDoubleReward();
    } else if (MainRewardedVideoLoaded()) {
        ShowMainRewardBasedVideo(RewardPurpose::DoubleReward);
    } else if (infoDialoge) {
        infoDialoge->ShowInformation("Video Failed to load", doubleReward);
    }
}

void GameStateManager::DoubleTheReward() {
    SetActive(doubleRewardBtn, false);
    PlayerPrefsManager::SetCash(GetTotalCash());
    SetText(currentEarnedCash, "Cash earned : " + std::to_string(GetTotalCash() * 2));
    // The offer has been answered: it closes now rather than under the notice, so one dialog
    // stands over the completion screen at a time. The notice still closes it too, as before.
    SetActive(doubleReward, false);
    if (infoDialoge) {
        infoDialoge->ShowInformation("Doubled the reward", doubleReward);
    }
}

void GameStateManager::MainNetworkRewardDouble() {
    DoubleTheReward();
}

void GameStateManager::RewardedVideoFailed() {
    if (infoDialoge) {
        infoDialoge->ShowInformation("No video found! Try again later.");
    }
}

void GameStateManager::SkipLevelWatchVideo() {
    if (VideoNetworkReady()) {
        ShowVideoRewardedForSkipLevel();
    } else if (MainRewardedVideoLoaded()) {
        ShowMainRewardBasedVideo(RewardPurpose::SkipLevel);
    } else if (infoDialoge) {
        infoDialoge->ShowInformation("Rewarded video can not loaded", skipLevel);
    }
}

// The one way past a decided outcome: a failed (or timed-out) mission bought off with a video.
void GameStateManager::SkipTheLevel() {
    if (outcome_ == Outcome::Completed) {
        return;
    }
    if (infoDialoge) {
        auto closeWithDialog =
            std::make_shared<std::vector<engine::Ref<engine::Node>>>(std::vector<engine::Ref<engine::Node>>{
                gameObjectiveScreen, skipLevel, levelFailScreen, gamePauseScreen});
        infoDialoge->ShowInformation("Level Completed !", closeWithDialog);
    }
    ShowCompletion();
}

void GameStateManager::PollRewardFlags() {
    if (!AdsManagerExists()) {
        return;
    }
    if (TakeDoubleRewardFlag()) {
        MainNetworkRewardDouble();
    }
    if (TakeSkipLevelFlag()) {
        SkipTheLevel();
    }
}

// ---- leaving the mission ----

void GameStateManager::PrepareToLeave() {
    DisplayAds();
    SetActive(loading, true);
    engine::GameClock::speed = 1.0;
}

void GameStateManager::RetryButton() {
    PrepareToLeave();
    engine::LoadScene(engine::ActiveSceneIndex());
}

void GameStateManager::NextButton() {
    PrepareToLeave();
    const int map = PlayerPrefsManager::GetMap();
    if (map == 1) {
        PlayerPrefsManager::SetCurrentLevelOfStoryOne(PlayerPrefsManager::GetCurrentLevelOfStoryOne() + 1);
    } else if (map == 2) {
        PlayerPrefsManager::SetCurrentLevelOfStoryTwo(PlayerPrefsManager::GetCurrentLevelOfStoryTwo() + 1);
    }
    if (PlayerPrefsManager::GetCurrentLevelOfStoryOne() >= StoryMissionCount()) {
        PlayerPrefsManager::SetNext(3);
        engine::LoadScene(canvasSceneName);
    } else {
        engine::LoadScene(engine::ActiveSceneIndex());
    }
}

int GameStateManager::StoryMissionCount() const {
    // The loader holds one mission object per mission the data ships, in story order.
    const LevelLoader* loader = engine::FindFirst<LevelLoader>();
    return loader ? static_cast<int>(loader->levels.size()) : 0;
}

void GameStateManager::MainMenuButton() {
    PrepareToLeave();
    PlayerPrefsManager::SetNext(3);
    engine::LoadScene(canvasSceneName);
}

void GameStateManager::LevelsButton() {
    MainMenuButton();
}

void GameStateManager::DisplayAds() {
    if (!AdsManagerExists()) {
        return;
    }
    switch (adsCounter) {
        case 0:
            adsCounter = 1;
            if (VideoNetworkReady()) {
                ShowVideoAdvert();
            } else {
                ShowInterstitialChoice();
            }
            break;
        case 1:
            adsCounter = 2;
            ShowInterstitialChoice();
            break;
        case 2:
            adsCounter = 0;
            ShowMainInterstitial();
            break;
        default:
            break;
    }
}

void GameStateManager::ShowInterstitialChoice() {
    if (AltInterstitialAvailable()) {
        ShowAltInterstitial();
    } else {
        ShowMainInterstitial();
    }
}

// ---- pause and settings ----

void GameStateManager::InitializeSettings() {
    // Restoring the stored switches is not a change by the player: no handlers, no click.
    if (ambientSound) {
        ambientSound->SetIsOnWithoutNotify(PlayerPrefsManager::GetAmbientSound() == PlayerPrefsManager::Yes);
    }
    if (colorEffectToggle) {
        colorEffectToggle->SetIsOnWithoutNotify(PlayerPrefsManager::GetAmbientColor() ==
                                                PlayerPrefsManager::Yes);
    }
    if (ambientMusic) {
        ambientMusic->SetIsOnWithoutNotify(PlayerPrefsManager::GetAmbientMusic() == PlayerPrefsManager::Yes);
    }
    InitSensitivity();
    TurnSound();
    TurnMusic();
}

void GameStateManager::TurnSound() {
    if (buttonAudioSource) {
        buttonAudioSource->node().SetActive(ambientSound && ambientSound->isOn());
    }
}

void GameStateManager::TurnMusic() {
    if (bgMusicAudioSource) {
        bgMusicAudioSource->node().SetActive(ambientMusic && ambientMusic->isOn());
    }
}

void GameStateManager::Set_AmbientSound() {
    PlayerPrefsManager::SetAmbientSound(OnOff(ambientSound));
    TurnSound();
    PlayButtonClick();
}

void GameStateManager::Set_AmbientMusic() {
    PlayerPrefsManager::SetAmbientMusic(OnOff(ambientMusic));
    TurnMusic();
    PlayButtonClick();
}

void GameStateManager::Set_ColorEffect() {
    PlayerPrefsManager::SetAmbientColor(OnOff(colorEffectToggle));
    PlayButtonClick();
}

void GameStateManager::PauseGame() {
    Pause(true);
}

void GameStateManager::PauseOnFocusLoss() {
    Pause(false);
}

void GameStateManager::Pause(bool withAdvert) {
    if (AttemptOver()) {
        return;  // nothing left to pause: the outcome screen holds the mission
    }
    if (AdsManagerExists()) {
        HideMainBanner();
        if (withAdvert) {
            ShowInterstitialChoice();
        }
    }
    isGameRunning = false;
    SetActive(gamePauseScreen, true);
    engine::GameClock::speed = 0.0;
}

void GameStateManager::ResumeGame() {
    SetActive(gamePauseScreen, false);
    if (AttemptOver()) {
        return;
    }
    engine::GameClock::speed = 1.0;
    // An outcome already asked for stopped the countdown for good: resuming must not let the clock
    // run out under it.
    timeCheck = !outcomeRequested_;
    isGameRunning = true;
    if (AdsManagerExists()) {
        ShowMainBanner();
    }
}

// ---- sounds ----

void GameStateManager::PlayOnSource(const engine::AudioClipPtr& clip) {
    if (source && clip) {
        source->PlayOneShot(clip);
    }
}

void GameStateManager::PlayButtonClick() {
    if (buttonAudioSource) {
        buttonAudioSource->Play();
    }
}

// ---- optional services ----
// Every call into the advert manager, the game services and the sensitivity
// panel goes through here, and only when that object exists.

bool GameStateManager::AdsManagerExists() const {
    return static_cast<bool>(AdsManager::instance);
}
void GameStateManager::ShowMainBanner() {
    AdsManager::instance->ShowMainBanner();
}
void GameStateManager::HideMainBanner() {
    AdsManager::instance->HideMainBanner();
}
bool GameStateManager::AltInterstitialAvailable() const {
    return AdsManager::instance->IsAltInterstitialAvailable();
}
void GameStateManager::ShowAltInterstitial() {
    AdsManager::instance->ShowAltInterstitial();
}
void GameStateManager::ShowMainInterstitial() {
    AdsManager::instance->ShowMainInterstitial();
}
bool GameStateManager::VideoNetworkReady() const {
    return AdsManagerExists() && engine::VideoAds::IsReady(engine::VideoAds::kDefaultPlacement);
}
void GameStateManager::ShowVideoAdvert() {
    AdsManager::instance->ShowVideoNetworkAd();
}
void GameStateManager::ShowVideoRewardedForDoubleReward() {
    AdsManager::instance->ShowVideoRewardedForDoubleReward();
}
void GameStateManager::ShowVideoRewardedForSkipLevel() {
    AdsManager::instance->ShowVideoRewardedForSkipLevel();
}
bool GameStateManager::MainRewardedVideoLoaded() const {
    return AdsManagerExists() && AdsManager::instance->rewardBasedVideo &&
           AdsManager::instance->rewardBasedVideo->IsLoaded();
}
void GameStateManager::ShowMainRewardBasedVideo(int purpose) {
    AdsManager::instance->ShowMainRewardBasedVideo(purpose);
}
bool GameStateManager::TakeDoubleRewardFlag() {
    return std::exchange(AdsManager::instance->doubleReward, false);
}
bool GameStateManager::TakeSkipLevelFlag() {
    return std::exchange(AdsManager::instance->skipLevel, false);
}
bool GameStateManager::PlayServicesExist() const {
    return static_cast<bool>(PlayServices::instance);
}
void GameStateManager::LeaderboardMaxScore(int score) {
    PlayServices::instance->Leaderboard_MaxScore(score);
}
void GameStateManager::ReportAchievement(Achievement achievement) {
    switch (achievement) {
        case Achievement::TheHunter:
            PlayServices::instance->Achivement_TheHunter(100);
            break;
        case Achievement::TheExecutioner:
            PlayServices::instance->Achivement_TheExecutioner(100);
            break;
        case Achievement::BloodThrust:
            PlayServices::instance->Achivement_BloodThrust(100);
            break;
    }
}
void GameStateManager::InitSensitivity() {
    if (sensitivity) {
        sensitivity->Init();
    }
}
