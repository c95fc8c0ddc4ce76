/*
 * Runs one attempt at a mission, from briefing through play to an outcome and out to the next
 * scene. SetCurrentLevelObjective takes the terms, OkButton starts play, and Update drives the
 * countdown, the reward flags and the back key. TimeFailed, LevelFailed and ShowCompletion record
 * outcome_, and AttemptOver reads it to turn later requests away. isGameRunning, timeCheck and
 * GameClock::speed are separate switches for play, countdown and clock, so a change of state has
 * to consider all three. Leaving goes through PrepareToLeave, which restores the clock before a
 * scene loads.
 */
#include "mission/GameStateManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/DepartureAdverts.h"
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
#include "profile/SoundSwitches.h"
#include "services/AnalyticsReporter.h"
#include "services/PlayServices.h"

engine::Ref<GameStateManager> GameStateManager::instance;
bool GameStateManager::isGameRunning = false;
int GameStateManager::rateScreenCounter = 1;
// A reference to the adverts' own counter, not a copy, so both names share one value. It is left
// out of the reset below because that value does not belong to this class.
int& GameStateManager::adsCounter = DepartureAdverts::position;

namespace {

engine::AppStatics::OnAppStart resetManagerStatics{[] {
    GameStateManager::instance.reset();
    GameStateManager::isGameRunning = false;
    GameStateManager::rateScreenCounter = 1;
}};

// Gives null when there is no adverts manager; callers test the result before using it.
AdsManager* Ads() {
    return AdsManager::instance.get();
}

// A null manager counts as not ready even if a video is, because the callers go on to show the
// video through that manager.
bool VideoNetworkReady(const AdsManager* ads) {
    return ads && engine::VideoAds::IsReady(engine::VideoAds::kDefaultPlacement);
}

bool MainRewardedVideoLoaded(const AdsManager* ads) {
    return ads && ads->rewardBasedVideo && ads->rewardBasedVideo->IsLoaded();
}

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
    // 32 characters are ample for the shortest form of a float, so the error code of to_chars is
    // not examined.
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

std::string TableEntry(const std::shared_ptr<const GameData>& data,
                       const std::vector<std::string> GameData::*table, int index) {
    // Missing data or an index outside the table gives an empty string, so a mission without an
    // objective or hint shows a blank line instead of reading past the end.
    if (!data || index < 0 || index >= static_cast<int>(((*data).*table).size())) {
        return "";
    }
    return ((*data).*table)[index];
}

// The stored mission index counts from 0 and the reported number from 1: index 4 is sent as "5".
std::string MissionNumberText() {
    return std::to_string(PlayerPrefsManager::GetCurrentLevelOfStoryOne() + 1);
}

void ReportMissionEvent(const std::string& name) {
    if (AnalyticsReporter::instance) {
        AnalyticsReporter::instance->AddEvent(name, {{"level_index", MissionNumberText()}});
    }
}

}  // namespace

// ---- lifecycle ----

void GameStateManager::OnFirstActive() {
    // The newest manager replaces the one before it, so static callers reach the scene that was
    // opened last.
    instance = this;
    // A fresh attempt waits for its briefing's OK, whatever the last scene left behind.
    isGameRunning = false;
    HoldRewardReceivers();
}

bool GameStateManager::ScreenOverPlay() {
    // The advert is looked for first because it can cover a scene that has no mission manager.
    // Without a manager the answer rests on the advert alone.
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
    // The callbacks stay with RewardReceivers, so they hold a Ref and test it: a video that ends
    // after this manager is gone has no effect here.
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
    // Play controls stay hidden until OkButton shows them. The time bar comes back only for a
    // mission with a limit.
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
    // Asking for the button to be active in the hierarchy also rules out the case where a parent
    // screen is hidden. The isGameRunning test keeps the key from pausing during the briefing or a
    // second time while already paused.
    if (engine::TouchInput::Get().GetKeyDown(engine::TouchInput::kBackKey) && isGameRunning && pauseButton &&
        pauseButton->IsActiveInHierarchy()) {
        PauseGame();
    }
}

// ---- briefing ----

void GameStateManager::SetCurrentLevelObjective(int getLevelCash, bool getUseTime, float getSeconds,
                                                float getMinutes, engine::Ref<engine::Node> playerPos) {
    // The clock speed is global and may still be slowed or stopped by an earlier state, so the
    // briefing puts it back to normal.
    engine::GameClock::speed = 1.0;
    levelCash = getLevelCash;
    useTimeLimit = getUseTime;
    seconds = getSeconds;
    minutes = getMinutes;
    // Only remembered here; the player's node is switched on later by SpawnPlayer.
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

// Serves both the briefing line and the in-play line. The table text goes through InputWords
// before it is shown, so edits to the hint table have to suit that step.
void GameStateManager::ShowHint(engine::Text* line) {
    if (line) {
        line->SetText(engine::InputWords(
            TableEntry(gameData, &GameData::levelHints, PlayerPrefsManager::GetCurrentLevelOfStoryOne())));
    }
}

void GameStateManager::CutSceneCompleted() {
    // Lets the skip button appear once per enable: the first call sets the flag, later calls
    // return, and OnEnable clears it.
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
    // A late press on the briefing's OK must not set isGameRunning again behind an outcome screen.
    if (AttemptOver()) {
        return;
    }
    // Opens the gate in TimeDown. Update calls that method during the briefing too, but no time is
    // taken off until this is true.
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
    if (AdsManager* ads = Ads()) {
        ads->ShowMainBanner();
    }
}

void GameStateManager::HideGesture() {
    SetActive(gesture, false);
}

// ---- counters and messages ----

void GameStateManager::SetEnemiesAlive() {
    // Called once per enemy, since it adds one each time. Three calls show 3 alive; one call to
    // SetEnemiesKilled then shows 2 alive and 1 killed.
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

// The string is taken by value because the coroutine suspends before using it: its frame keeps its
// own copy, where a reference could outlive the caller's text.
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
            // Reached when a frame begins with no seconds and less than a minute left, for example
            // a limit of 0:00. Both parts are set to exactly zero so that the test at the end
            // fails the attempt in this same frame.
            seconds = 0.0f;
            minutes = 0.0f;
            SetText(timeText,
                    ShortestDecimal(std::round(minutes)) + ":0" + ShortestDecimal(std::round(seconds)));
        }
    } else {
        seconds -= static_cast<float>(engine::GameClock::frameTime);
        // The leading zero is chosen from the value before rounding down: 9.98 seconds gives "0"
        // and "9", so "09", while 10.0 gives "10".
        const std::string minutePart = (minutes < 10.0f ? "0" : "") + ShortestDecimal(minutes);
        // A frame that overshoots the last second would read "-1"; the display stops at 00.
        const int wholeSeconds = std::max(0, static_cast<int>(std::floor(seconds)));
        const std::string secondPart = (seconds < 10.0f ? "0" : "") + std::to_string(wholeSeconds);
        SetText(timeText, minutePart + ":" + secondPart);
    }
    // alarmCheck makes the alarm play once, although the condition stays true for each remaining
    // frame of the last ten seconds.
    if (minutes <= 0.0f && seconds <= 10.0f && !alarmCheck) {
        alarmCheck = true;
        PlayOnSource(alarm);
    }
    // TimeFailed clears timeCheck, so this block is not entered again and the sound plays once.
    if (minutes <= 0.0f && seconds <= 0.0f) {
        PlayOnSource(loseEffect);
        TimeFailed();
    }
}

void GameStateManager::TimeFailed() {
    if (AttemptOver()) {
        return;
    }
    // Set before anything else so that a delayed completion or failure still on its way finds the
    // attempt over when it comes due.
    outcome_ = Outcome::TimeOver;
    // Out of time is the end of play: gunmen stop, the bullet camera leaves the clock alone.
    isGameRunning = false;
    engine::GameClock::speed = 1.0;
    timeCheck = false;
    if (AdsManager* ads = Ads()) {
        ads->HideMainBanner();
    }
    // The screen is shared with LevelFailed, so each of the two sets timesUpText for itself: shown
    // here, hidden there.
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
    // Stops the countdown but leaves outcome_ at None, so play goes on through the delay. If a
    // completion is asked for with 2 and a failure with 1, the failure comes due first and the
    // completion is then dropped.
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

// Does not test AttemptOver itself, because SkipTheLevel has to pass through after a failure.
// Other callers need the guard in LevelCompleted, or the pay and progress would be written twice.
void GameStateManager::ShowCompletion() {
    outcome_ = Outcome::Completed;
    timeCheck = false;
    isGameRunning = false;
    if (AdsManager* ads = Ads()) {
        ads->HideMainBanner();
    }
    // The counter starts at 1 and is tested before it is raised, so the first completion since
    // launch shows no prompt, the second does, the third does not.
    if (PlayerPrefsManager::GetRateGame() != PlayerPrefsManager::Yes && rateScreenCounter % 2 == 0) {
        SetActive(gameRateScreen, true);
    }
    ++rateScreenCounter;
    ReportMissionEvent("level_complete");
    // The next mission, the pay and the head-shot record go in one write: a kill or a full disk
    // in between must never leave one without the other.
    PlayerPrefsManager::WriteTogether([this] {
        RaiseStoryProgress();
        RecordHeadShots();
        PlayerPrefsManager::SetCash(GetTotalCash());
    });
    SetText(currentEarnedCash, "Cash earned : " + std::to_string(GetTotalCash()));
    SetActive(levelCompletedScreen, true);
    // Both calls read the profile, so they must follow the write above: the score uses the stored
    // cash and the achievements use the raised story progress.
    ReportScore();
    CheckAchievements();
    PlayOnSource(winEffect);
    // Lasts until something sets the speed again, such as PrepareToLeave when the player moves on.
    engine::GameClock::speed = kOutcomeClockSpeed;
}

void GameStateManager::LevelFailed() {
    if (AttemptOver()) {
        return;
    }
    outcome_ = Outcome::Failed;
    timeCheck = false;
    isGameRunning = false;
    if (AdsManager* ads = Ads()) {
        ads->HideMainBanner();
    }
    ReportMissionEvent("level_fail");
    SetActive(levelFailScreen, true);
    ReportScore();
    engine::GameClock::speed = kOutcomeClockSpeed;
    SetTextActive(timesUpText, false);
    // The cause is read at this moment, so a rule has to call SetFailureCause before the failure
    // comes due. One given later is stored but not shown.
    ShowFailureCause();
}

void GameStateManager::SetFailureCause(const std::string& cause) {
    if (failureCause.empty()) {
        failureCause = cause;
    }
}

void GameStateManager::ShowFailureCause() {
    SetText(failureCauseText, failureCause);
    // With no cause given, the line is hidden instead of standing empty.
    SetTextActive(failureCauseText, !failureCause.empty());
}

void GameStateManager::RaiseStoryProgress() {
    const int map = PlayerPrefsManager::GetMap();
    // Progress rises only when the newest open mission is won. With 5 missions open, winning index
    // 4 gives 4 + 1 == 5 and opens a sixth; replaying index 2 gives 3 and changes nothing.
    if (map == 1 &&
        PlayerPrefsManager::GetCurrentLevelOfStoryOne() + 1 == PlayerPrefsManager::GetLevelsOfStory_One()) {
        PlayerPrefsManager::SetLevelsOfStory_One(PlayerPrefsManager::GetLevelsOfStory_One() + 1);
    } else if (map == 2 && PlayerPrefsManager::GetCurrentLevelOfStoryTwo() ==
                               PlayerPrefsManager::GetLevelsOfStory_Two()) {
        PlayerPrefsManager::SetLevelsOfStory_Two(PlayerPrefsManager::GetLevelsOfStory_Two() + 1);
    }
}

// The mission selection shows a star for each target a win took with a head shot, the best win's.
void GameStateManager::RecordHeadShots() {
    if (PlayerPrefsManager::GetMap() != 1) {
        return;
    }
    const int mission = PlayerPrefsManager::GetCurrentLevelOfStoryOne();
    // Keeps the highest count: with 2 stored, a win with 3 writes 3 and a win with 1 leaves the 2.
    if (headShotKills > PlayerPrefsManager::GetHeadShotsOfMission(mission)) {
        PlayerPrefsManager::SetHeadShotsOfMission(mission, headShotKills);
    }
}

void GameStateManager::ReportScore() {
    if (PlayServices::instance) {
        PlayServices::instance->Leaderboard_MaxScore(PlayerPrefsManager::GetCash());
    }
}

// Goes by how many missions are open, after RaiseStoryProgress has run. Winning the fifth mission
// for the first time raises the count from 5 to 6 and reaches the case for 6. Replaying an earlier
// mission while the count stands at 6 reports it again.
void GameStateManager::CheckAchievements() {
    PlayServices* services = PlayServices::instance.get();
    if (!services) {
        return;
    }
    switch (PlayerPrefsManager::GetLevelsOfStory_One()) {
        case 16:
            services->Achivement_BloodThrust(100);
            break;
        case 11:
            services->Achivement_TheExecutioner(100);
            break;
        case 6:
            services->Achivement_TheHunter(100);
            break;
        default:
            break;
    }
}

// ---- cash ----

void GameStateManager::CalculateCashForLevel(int c) {
    cashForCurrentLevel += c;
}

// The mission's fixed pay plus what CalculateCashForLevel added during play: 500 and three
// additions of 50 make 650.
int GameStateManager::GetTotalCash() const {
    return levelCash + cashForCurrentLevel;
}

void GameStateManager::SaveScore(int s) {
    PlayerPrefsManager::SetCash(s);
}

// ---- rewarded videos ----

void GameStateManager::DoubleRewardVideo() {
    AdsManager* ads = Ads();
    // The two video sources are tried in order, and the notice appears only if neither has one
    // ready. The reward is not given here; it comes back through the held receivers or the flags
    // polled in Update.
    if (VideoNetworkReady(ads)) {
        ads->ShowVideoRewardedForDoubleReward();
    } else if (MainRewardedVideoLoaded(ads)) {
        ads->ShowMainRewardBasedVideo(RewardPurpose::DoubleReward);
    } else if (infoDialoge) {
        infoDialoge->ShowInformation("Video Failed to load", doubleReward);
    }
}

void GameStateManager::DoubleTheReward() {
    // Takes the button away so that the offer cannot be pressed again on this screen.
    SetActive(doubleRewardBtn, false);
    PlayerPrefsManager::SetCash(GetTotalCash());
    // The label shows twice the attempt's total: 650 becomes "Cash earned : 1300".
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
    AdsManager* ads = Ads();
    if (VideoNetworkReady(ads)) {
        ads->ShowVideoRewardedForSkipLevel();
    } else if (MainRewardedVideoLoaded(ads)) {
        ads->ShowMainRewardBasedVideo(RewardPurpose::SkipLevel);
    } else if (infoDialoge) {
        infoDialoge->ShowInformation("Rewarded video can not loaded", skipLevel);
    }
}

// The one way past a decided outcome: a failed (or timed-out) mission bought off with a video.
void GameStateManager::SkipTheLevel() {
    // A failed, timed-out or still undecided attempt goes on; a completed one stops here, so a
    // second skip reward cannot pay again.
    if (outcome_ == Outcome::Completed) {
        return;
    }
    if (infoDialoge) {
        // Lists the screens that may be standing when the skip is granted, from the briefing to
        // the failure screen. They are handed to the notice as a shared list, so the list does not
        // depend on this call's stack.
        auto closeWithDialog =
            std::make_shared<std::vector<engine::Ref<engine::Node>>>(std::vector<engine::Ref<engine::Node>>{
                gameObjectiveScreen, skipLevel, levelFailScreen, gamePauseScreen});
        infoDialoge->ShowInformation("Level Completed !", closeWithDialog);
    }
    // Called directly and not through LevelCompleted, whose guard would refuse an attempt that has
    // already failed.
    ShowCompletion();
}

void GameStateManager::PollRewardFlags() {
    AdsManager* ads = Ads();
    if (!ads) {
        return;
    }
    // Reads the flag and clears it in one step, so a reward is acted on once although this runs
    // each frame.
    if (std::exchange(ads->doubleReward, false)) {
        MainNetworkRewardDouble();
    }
    if (std::exchange(ads->skipLevel, false)) {
        SkipTheLevel();
    }
}

// ---- leaving the mission ----

void GameStateManager::PrepareToLeave() {
    DepartureAdverts::ShowNext();
    SetActive(loading, true);
    // The outcome screens and the pause leave the clock slowed or stopped. The speed is not part
    // of the scene, so it has to be restored here or the next scene would start with it.
    engine::GameClock::speed = 1.0;
}

void GameStateManager::RetryButton() {
    PrepareToLeave();
    // The stored mission index is left alone, so loading the same scene again gives the same
    // mission.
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
    // The index has already moved on, so it equals the count once the last mission is passed: with
    // 10 missions, index 9 becomes 10 and the menus open, while 8 becomes 9 and the scene reloads.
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
    // With no loader the count is 0, so NextButton takes the story as finished and goes to the
    // menus.
    return loader ? static_cast<int>(loader->levels.size()) : 0;
}

void GameStateManager::MainMenuButton() {
    PrepareToLeave();
    PlayerPrefsManager::SetNext(3);
    engine::LoadScene(canvasSceneName);
}

// Ends in the same scene with the same stored value as the main menu button.
void GameStateManager::LevelsButton() {
    MainMenuButton();
}

// ---- pause and settings ----

void GameStateManager::InitializeSettings() {
    // Restoring the stored switches is not a change by the player: no handlers, no click.
    SoundSwitches::Show(ambientSound, PlayerPrefsManager::GetAmbientSound());
    SoundSwitches::Show(colorEffectToggle, PlayerPrefsManager::GetAmbientColor());
    SoundSwitches::Show(ambientMusic, PlayerPrefsManager::GetAmbientMusic());
    if (sensitivity) {
        sensitivity->Init();
    }
    // These read the toggles, not the profile, so they must come after the toggles have been
    // restored above.
    TurnSound();
    TurnMusic();
}

void GameStateManager::TurnSound() {
    // An unset toggle counts as off.
    SoundSwitches::Turn(buttonAudioSource, ambientSound && ambientSound->isOn());
}

void GameStateManager::TurnMusic() {
    SoundSwitches::Turn(bgMusicAudioSource, ambientMusic && ambientMusic->isOn());
}

void GameStateManager::Set_AmbientSound() {
    SoundSwitches::StoreSound(ambientSound, buttonAudioSource);
    PlayButtonClick();
}

void GameStateManager::Set_AmbientMusic() {
    SoundSwitches::StoreMusic(ambientMusic, bgMusicAudioSource);
    PlayButtonClick();
}

void GameStateManager::Set_ColorEffect() {
    PlayerPrefsManager::SetAmbientColor(SoundSwitches::StoredValue(colorEffectToggle));
    PlayButtonClick();
}

void GameStateManager::PauseGame() {
    Pause(true);
}

// Has the same effect on play as the pause button, so the player returns through ResumeGame in
// both cases.
void GameStateManager::PauseOnFocusLoss() {
    Pause(false);
}

void GameStateManager::Pause(bool withAdvert) {
    if (AttemptOver()) {
        return;  // nothing left to pause: the outcome screen holds the mission
    }
    if (AdsManager* ads = Ads()) {
        ads->HideMainBanner();
        if (withAdvert) {
            DepartureAdverts::ShowInterstitial();
        }
    }
    // Also makes ScreenOverPlay true, which holds the controls back while the pause screen is up.
    isGameRunning = false;
    SetActive(gamePauseScreen, true);
    engine::GameClock::speed = 0.0;
}

void GameStateManager::ResumeGame() {
    // The screen closes even when the attempt is over, but the clock and the play flag then stay
    // as the outcome set them.
    SetActive(gamePauseScreen, false);
    if (AttemptOver()) {
        return;
    }
    engine::GameClock::speed = 1.0;
    // An outcome already asked for stopped the countdown for good: resuming must not let the clock
    // run out under it.
    timeCheck = !outcomeRequested_;
    isGameRunning = true;
    if (AdsManager* ads = Ads()) {
        ads->ShowMainBanner();
    }
}

// ---- sounds ----

void GameStateManager::PlayOnSource(const engine::AudioClipPtr& clip) {
    // The source is fetched in OnStart; before that, or with no clip set, the call is silent.
    if (source && clip) {
        source->PlayOneShot(clip);
    }
}

void GameStateManager::PlayButtonClick() {
    if (buttonAudioSource) {
        buttonAudioSource->Play();
    }
}
