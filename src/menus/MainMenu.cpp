/*
 * Runs the first menu screen: enabling it registers the reward callbacks and then runs the arrival
 * steps, which may hand over at once to mission selection. The profile's "Next" value carries that
 * request from a mission and is used up when read. Rewards reach GrantCoins either by callback or
 * by a flag that Update polls, and the link buttons all pass through OpenURL, which plays the
 * click and ignores empty addresses.
 */
#include "menus/MainMenu.h"

#include "ads/AdsManager.h"
#include "ads/RewardReceivers.h"
#include "frontend/Settings.h"
#include "menus/CharacterSelection.h"
#include "menus/TopBarScript.h"
#include "mission/InfoDialoge.h"
#include "platform/adnetworks/AdNetworks.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Device.h"
#include "platform/core/Node.h"
#include "platform/input/TouchInput.h"
#include "profile/PlayerPrefsManager.h"
#include "services/PlayServices.h"

namespace {

// Missions store this in "Next" when they return, so the menu opens on mission selection.
constexpr int kArriveOnMissionSelection = 3;

// Lets callers pass scene references that may be unset; an empty one is skipped.
void SetActive(const engine::Ref<engine::Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

}  // namespace

void MainMenu::OnFirstActive() {
    mainMenuScreen = node();
}

void MainMenu::OnEnable() {
    engine::Ref<MainMenu> self(this);
    RewardReceivers::Hold(RewardPurpose::MainMenu, this,
                          {[self] {
                               if (self)
                                   self->YesMainMenuReward();
                           },
                           [self] {
                               if (self)
                                   self->NoMainMenuReward();
                           }});
    ArrivalSequence();
}

void MainMenu::OnDisable() {
    RewardReceivers::Release(RewardPurpose::MainMenu, this);
}

void MainMenu::ArrivalSequence() {
    if (PlayerPrefsManager::GetNext() == kArriveOnMissionSelection) {
        // Reset before the screens change, so the request is served once and the next showing
        // stays on the main menu.
        PlayerPrefsManager::SetNext(0);
        SetActive(mainMenuScreen, false);
        SetActive(gearSelection, false);
        SetActive(levelSelection, true);
    }
    if (topBar) {
        topBar->Initialization();
    }
    // The exit button shows only where the device lets the app quit; the top bar and settings are
    // refreshed even when mission selection has taken over.
    SetActive(exitButton, engine::Device::Current().CanQuit());
    if (settings) {
        settings->Initialization();
    }
}

void MainMenu::Update() {
    if (engine::TouchInput::Get().GetKeyDown("Escape")) {
        Exit();
    }
    if (AdsManager::instance && AdsManager::instance->mainMenuReward) {
        // Cleared before the payout so that one raised flag grants coins once.
        AdsManager::instance->mainMenuReward = false;
        MainNetworkRewardPlayer();
    }
}

void MainMenu::Exit() {
    // Tested here too, although the button is hidden in that case, because Escape calls this
    // method directly.
    if (!engine::Device::Current().CanQuit()) {
        return;  // the browser's own tab controls close the game there
    }
    PlayClick();
    engine::Device::Current().Quit();
}

void MainMenu::CharacterSelection() {
    // The shop's back control returns to whichever screen opened it.
    if (gearSelection) {
        // The leading :: is needed: inside this class the plain name finds the method
        // CharacterSelection, not the shop's type.
        if (auto* shop = gearSelection->GetComponent<::CharacterSelection>()) {
            shop->TakeMyReference(mainMenuScreen);
        }
    }
    SetActive(mainMenuScreen, false);
    SetActive(gearSelection, true);
}

void MainMenu::GetFreeCoins() {
    PlayClick();
    AdsManager* ads = AdsManager::instance.get();
    // The video adverts come first, then the reward-based video if it is loaded; with neither, or
    // without an ads manager, the no-video message appears.
    if (ads && engine::VideoAds::IsReady()) {
        ads->ShowVideoRewardedForMainMenu();
    } else if (ads && ads->rewardBasedVideo && ads->rewardBasedVideo->IsLoaded()) {
        ads->ShowMainRewardBasedVideo(RewardPurpose::MainMenu);
    } else {
        NoMainMenuReward();
    }
}

void MainMenu::NoMainMenuReward() {
    if (infoDialoge) {
        infoDialoge->ShowInformation(kNoVideoMessage);
    }
}

void MainMenu::YesMainMenuReward() {
    GrantCoins();
}

void MainMenu::MainNetworkRewardPlayer() {
    GrantCoins();
}

void MainMenu::GrantCoins() {
    PlayerPrefsManager::SetCash(kCoinsReward);
    if (infoDialoge) {
        infoDialoge->ShowInformation(kCoinsMessage);
    }
    if (topBar) {
        topBar->Initialization();
    }
}

void MainMenu::ShowAchievements() {
    if (PlayServices::instance) {
        PlayServices::instance->ShowAchievementUI();
    }
}

void MainMenu::ShowLeaderboard() {
    if (PlayServices::instance) {
        PlayServices::instance->ShowLeaderboardUI();
    }
}

void MainMenu::RateUs() {
    // The package identifier is appended to the configured store address by Promotion, so that
    // address must end where the identifier belongs.
    Promotion(engine::Device::Current().PackageIdentifier());
}

void MainMenu::Promotion(const std::string& s) {
    // Without a configured store address a bare package name is no page to open.
    OpenURL(storeDetailsAddress.empty() ? std::string() : storeDetailsAddress + s);
}

void MainMenu::MoreGames() {
    OpenURL(developerPage);
}

void MainMenu::OpenSocialPage() {
    OpenURL(socialPage);
}

// Plays the click itself, so the link methods above do not. The click sounds even when the address
// is empty and nothing opens.
void MainMenu::OpenURL(const std::string& val) {
    PlayClick();
    if (!val.empty()) {
        engine::Device::Current().OpenUrl(val);
    }
}

void MainMenu::ToggleObject(const engine::Ref<engine::Node>& target) {
    PlayClick();
    if (target) {
        // Flips the object's own active flag, so two calls in a row restore it.
        target->SetActive(!target->activeSelf());
    }
}

void MainMenu::PlayClick() {
    if (buttonAudioSource) {
        buttonAudioSource->PlayOneShot(buttonAudioSource->clip);
    }
}
