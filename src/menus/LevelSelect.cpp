/*
 * Runs the mission selection screen. Enabling it reads the profile again and rebuilds the locks,
 * won marks and stars, then highlights a mission, briefs it and turns to its page. In story one
 * LoadLevel leaves the chosen index in levelCounter; PlayLevel later clamps that index, stores it
 * in the profile and starts the routine that loads the scene and drives the progress display.
 * Video rewards come in through callbacks held while the screen is enabled or through a flag
 * polled in Update, and both ways end in MainNetworkRewardPlayer.
 */
#include "menus/LevelSelect.h"

#include <algorithm>
#include <string>

#include "ads/AdsManager.h"
#include "ads/RewardReceivers.h"
#include "menus/CharacterSelection.h"
#include "menus/LevelObjective.h"
#include "menus/TopBarScript.h"
#include "mission/InfoDialoge.h"
#include "platform/adnetworks/AdNetworks.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/GameData.h"
#include "profile/PlayerPrefsManager.h"

namespace {
// Past this the page rule has no row and the page stays as it was.
constexpr int kLastRuledIndex = 29;
}  // namespace

void LevelSelect::OnFirstActive() {
    levelSelectionScreen = engine::Ref<engine::Node>(node());
}

void LevelSelect::OnEnable() {
    engine::Ref<LevelSelect> self(this);
    // Pairs with the Release in OnDisable. The callbacks capture a Ref instead of the bare pointer
    // and test it before calling back.
    RewardReceivers::Hold(RewardPurpose::LevelSelection, this,
                          {[self] {
                               if (self)
                                   self->YesLevelSelectReward();
                           },
                           [self] {
                               if (self)
                                   self->NoLevelSelectReward();
                           }});
    if (topBar) {
        topBar->Initialization();
    }
    CheckLocks();
    MarkWon();
    InitializeLevels();
    ShowStoryLabel();
}

// The label reads the stored story from the first showing on, not only after a story is picked here.
void LevelSelect::ShowStoryLabel() {
    if (mapText) {
        mapText->SetText("Story " + std::to_string(PlayerPrefsManager::GetMap()));
    }
}

void LevelSelect::OnDisable() {
    RewardReceivers::Release(RewardPurpose::LevelSelection, this);
}

void LevelSelect::Update() {
    AdsManager* ads = AdsManager::instance.get();
    if (ads && ads->levelSelectionReward) {
        // Lowered before paying, so one raised flag pays once and not again on the next frame.
        ads->levelSelectionReward = false;
        MainNetworkRewardPlayer();
    }
}

// ---------------------------------------------------------------- the missions

int LevelSelect::MissionCount() const {
    return gameData ? static_cast<int>(gameData->levelObjectives.size()) : 0;
}

int LevelSelect::PlayableIndex(int index) const {
    // Held at 0 when there are no missions, because std::clamp must not get an upper bound below
    // its lower one. With 30 missions, index 30 becomes 29 and -1 becomes 0.
    const int last = std::max(0, MissionCount() - 1);
    return std::clamp(index, 0, last);
}

// Stored progress counts from one: a value of 4 means three missions won, so cards 0 to 2 get
// their mark. Marks and stars are switched off as well as on, so nothing stale remains from an
// earlier showing.
void LevelSelect::MarkWon() {
    // Every mission before the one the story has reached has been won.
    const int won = PlayerPrefsManager::GetLevelsOfStory_One() - 1;
    for (int i = 0; i < static_cast<int>(levelsOfStoryOne.size()); ++i) {
        engine::Node* card = levelsOfStoryOne[i].get();
        if (!card) {
            continue;
        }
        if (engine::Node* done = card->Child("Done")) {
            done->SetActive(i < won);
        }
        // A card not yet won gets zero stars without a profile lookup. The count is compared with
        // each star's position, so 3 lights children 0 to 2.
        const int heads = i < won ? PlayerPrefsManager::GetHeadShotsOfMission(i) : 0;
        engine::Node* stars = card->Child("Stars");
        for (int s = 0; stars && s < stars->ChildCount(); ++s) {
            stars->Child(s)->SetActive(s < heads);
        }
    }
}

// Depends on the order of a card's children: child 0 carries the number and child 1 is the lock.
// Stored progress 4 opens cards 0 to 3 and locks the rest, so the mission reached is playable
// though not yet won.
void LevelSelect::CheckLocks() {
    const int buttons = static_cast<int>(levelsOfStoryOne.size());
    const int open = std::min(PlayerPrefsManager::GetLevelsOfStory_One(), buttons);
    for (int i = 0; i < buttons; ++i) {
        engine::Node* card = levelsOfStoryOne[i].get();
        if (!card) {
            continue;
        }
        if (engine::Node* label = card->Child(0)) {
            if (auto* text = label->GetComponent<engine::Text>()) {
                text->SetText(std::to_string(i + 1));
            }
        }
        if (engine::Node* lock = card->Child(1)) {
            lock->SetActive(i >= open);
        }
        if (auto* button = card->GetComponent<engine::Button>()) {
            button->SetInteractable(i < open);
        }
    }
}

// Stored progress is a count while LoadLevel takes an index, hence the minus one. In story one
// LoadLevel also overwrites levelCounter with that index, so it must run before the page is worked
// out: progress 6 selects index 5, which lies on page 1.
void LevelSelect::InitializeLevels() {
    levelCounter = PlayerPrefsManager::GetLevelsOfStory_One();
    // Once the last mission is won the count runs past the list: the last one stays selected.
    LoadLevel(PlayableIndex(levelCounter - 1));
    if (levelCounter <= kLastRuledIndex) {
        levelPageCounter = PageOf(levelCounter);
    }
    InitializeLevelsPage();
}

// Integer division puts indices 0 to 4 on page 0 and 5 to 9 on page 1; a negative index counts as
// 0.
int LevelSelect::PageOf(int index) {
    return std::max(0, index) / kMissionsPerPage;
}

void LevelSelect::InitializeLevelsPage() {
    ShowPage(levelPageCounter);
}

void LevelSelect::ShowPage(int page) {
    const int pages = static_cast<int>(levelsPage.size());
    // The clamped value is what gets stored, so stepping past either end stays on the end page and
    // does not pile up steps to undo.
    levelPageCounter = pages > 0 ? std::clamp(page, 0, pages - 1) : 0;
    for (const auto& each : levelsPage) {
        if (each) {
            each->SetActive(false);
        }
    }
    // With no pages the counter is 0 and this test fails before the list is indexed.
    if (levelPageCounter < pages && levelsPage[levelPageCounter]) {
        levelsPage[levelPageCounter]->SetActive(true);
    }
}

// The highlight moves whatever the story, but the index is kept and briefed only while the stored
// story is 1. An id that matches no card leaves every card on the default picture.
void LevelSelect::LoadLevel(int id) {
    PlayClick();
    for (int i = 0; i < static_cast<int>(levelsOfStoryOne.size()); ++i) {
        if (engine::Node* card = levelsOfStoryOne[i].get()) {
            if (auto* picture = card->GetComponent<engine::Image>()) {
                picture->SetSprite(i == id ? selectedImg : defaultImg);
            }
        }
    }
    if (PlayerPrefsManager::GetMap() == 1) {
        levelCounter = id;
        if (lvlObjective) {
            lvlObjective->SetObjectiveIndex(id);
        }
    }
}

void LevelSelect::NextButton() {
    PlayClick();
    ShowPage(levelPageCounter + 1);
}

void LevelSelect::PreviousButton() {
    PlayClick();
    ShowPage(levelPageCounter - 1);
}

void LevelSelect::SetMap(int value) {
    // Stored first, because the label reads the story back from the profile.
    PlayerPrefsManager::SetSMap(value);
    ShowStoryLabel();
}

void LevelSelect::LockedMission(int id) {
    PlayClick();
    if (infoDialoge) {
        infoDialoge->ShowInformation(UnlockMessage(id));
    }
}

std::string LevelSelect::UnlockMessage(int id) {
    // Missions open one at a time: the one before must be won first.
    return "Complete mission " + std::to_string(id) + " to unlock";
}

// ---------------------------------------------------------------- playing

void LevelSelect::PlayLevel() {
    if (ao) {
        return;  // a second tap while the mission loads would start a second load
    }
    if (lvlObjective) {
        lvlObjective->StopTexting();
    }
    // Clamped here because LoadLevel keeps its id unchecked.
    PlayerPrefsManager::SetCurrentLevelOfStoryOne(PlayableIndex(levelCounter));
    StartRoutine(LoadTheLevel(storySceneName_One));
}

// Takes the name by value: the coroutine keeps its own copy across suspensions, where a reference
// could outlive the caller's string.
engine::Routine LevelSelect::LoadTheLevel(std::string sceneName) {
    ao = engine::LoadSceneAsync(sceneName);
    if (Loading) {
        Loading->SetActive(true);
    }
    if (loadingRadial) {
        loadingRadial->SetFillAmount(0.0f);
    }
    if (loadingText) {
        loadingText->SetText("");
    }
    while (!ao->isDone) {
        // Exactly 0.9 is taken as loaded and waiting: the display jumps to 100% and the scene may
        // activate. Below that the real progress shows, so 0.5 reads 50%.
        if (ao->progress == 0.9f) {
            SetLoadingProgress(1.0f, 100);
            ao->allowActivation = true;
        } else {
            SetLoadingProgress(ao->progress, static_cast<int>(ao->progress * 100.0f));
        }
        // Gives the frame back between polls; without it the loop would spin here and the progress
        // could not be drawn.
        co_await engine::NextFrame{};
    }
}

void LevelSelect::SetLoadingProgress(float fill, int percent) {
    if (loadingRadial) {
        loadingRadial->SetFillAmount(fill);
    }
    if (loadingText) {
        loadingText->SetText(std::to_string(std::min(percent, 100)) + "%");
    }
}

// ---------------------------------------------------------------- rewards and adverts

void LevelSelect::GetFreeCoins() {
    PlayClick();
    AdsManager* ads = AdsManager::instance.get();
    // Tries the video adverts first and the reward-based video second; if neither is ready, or
    // there is no ads manager, the player gets the no-video message.
    if (ads && engine::VideoAds::IsReady()) {
        ads->ShowVideoRewardedForLevelSelection();
    } else if (ads && ads->rewardBasedVideo && ads->rewardBasedVideo->IsLoaded()) {
        ads->ShowMainRewardBasedVideo(RewardPurpose::LevelSelection);
    } else {
        NoLevelSelectReward();
    }
}

void LevelSelect::NoLevelSelectReward() {
    if (infoDialoge) {
        infoDialoge->ShowInformation(kNoVideoMessage);
    }
}

void LevelSelect::YesLevelSelectReward() {
    MainNetworkRewardPlayer();
}

void LevelSelect::MainNetworkRewardPlayer() {
    PlayerPrefsManager::SetCash(kCoinsReward);
    if (infoDialoge) {
        infoDialoge->ShowInformation(kCoinsMessage);
    }
    // Refreshes the top bar after the cash has been written to the profile.
    if (topBar) {
        topBar->Initialization();
    }
}

void LevelSelect::CharacterSelection() {
    if (!gearSelection) {
        return;
    }
    // The shop gets this screen's node before it is shown, so it already holds the screen that
    // opened it when it becomes active.
    gearSelection->TakeMyReference(levelSelectionScreen);
    if (levelSelectionScreen) {
        levelSelectionScreen->SetActive(false);
    }
    gearSelection->node().SetActive(true);
}

void LevelSelect::ShowAdsOnBackButton() {
    AdsOnBackButton();
}

void LevelSelect::AdsOnBackButton() {
    if (AdsManager* ads = AdsManager::instance.get()) {
        ads->ShowMainInterstitial();
    }
}

void LevelSelect::PlayClick() {
    if (buttonAudioSource) {
        buttonAudioSource->Play();
    }
}
