/*
 * Runs the rifle shop around one number, currentCharacterIndex, which picks the model, stat bars,
 * price, name and lock state on show. Enabling the screen reloads that index from the profile and
 * redraws everything; browsing changes it and redraws the same parts. Only SelectCharacter stores
 * it as the player's choice. Buying and free coins change the profile first and refresh the
 * display afterwards. Video rewards arrive by two routes, callbacks held while the screen is
 * enabled and a flag polled in Update, and both end in GrantCoins.
 */
#include "menus/CharacterSelection.h"

#include <string>

#include "ads/AdsManager.h"
#include "ads/RewardReceivers.h"
#include "menus/DragMouseOrbit.h"
#include "menus/RifleStats.h"
#include "menus/TopBarScript.h"
#include "mission/InfoDialoge.h"
#include "platform/adnetworks/AdNetworks.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/GameData.h"
#include "profile/PlayerPrefsManager.h"
#include "services/PlayServices.h"

namespace {
constexpr double kGestureSeconds = 3.0;

void Show(const engine::Ref<engine::Node>& node, bool shown) {
    if (node) {
        node->SetActive(shown);
    }
}

void Fill(const engine::Ref<engine::Image>& bar, float amount) {
    if (bar) {
        bar->SetFillAmount(amount);
    }
}
}  // namespace

void CharacterSelection::OnFirstActive() {
    characterSelectionScreen = engine::Ref<engine::Node>(node());
}

void CharacterSelection::OnEnable() {
    // The callbacks hold a reference they test before use, so a reward that arrives after this
    // component is gone does nothing. OnDisable releases the registration under the same purpose
    // and owner.
    engine::Ref<CharacterSelection> self(this);
    RewardReceivers::Hold(RewardPurpose::CharacterSelection, this,
                          {[self] {
                               if (self)
                                   self->YesCharacterSelectionReward();
                           },
                           [self] {
                               if (self)
                                   self->NoCharacterSelectionReward();
                           }});
    // The order matters. The last showing may have ended on a rifle that was only browsed, so
    // every model is hidden before the stored one is shown; prices and locks come later because
    // they read the index that CharacterInitialization sets.
    HideAllCharacters();
    CharacterInitialization();
    if (topBar) {
        topBar->Initialization();
    }
    UpdatePrices();
    CheckForLocks();
    // Also here, so a collection completed before the achievement was reported still earns it.
    ReportCollectorWhenEveryRifleIsOwned();
    if (gesture) {
        gesture->SetActive(true);
        Schedule([this] { HideGesture(); }, kGestureSeconds);
    }
}

void CharacterSelection::OnDisable() {
    RewardReceivers::Release(RewardPurpose::CharacterSelection, this);
}

void CharacterSelection::Update() {
    AdsManager* ads = AdsManager::instance.get();
    if (ads && ads->characterSelectionReward) {
        // Cleared before paying, so one raised flag pays once and not again on the next frame.
        ads->characterSelectionReward = false;
        MainNetworkRewardPlayer();
    }
}

// ---------------------------------------------------------------- the rifle on show

void CharacterSelection::HideAllCharacters() {
    for (const auto& gun : guns) {
        Show(gun, false);
    }
}

void CharacterSelection::CharacterInitialization() {
    currentCharacterIndex = PlayerPrefsManager::GetCurrentlySelectedPlayer();
    // A stored rifle the shop does not have (an edited or older profile) shows the first one.
    if (currentCharacterIndex < 0 || currentCharacterIndex >= RifleCount()) {
        // With an empty shop the index also becomes 0, and ShowModel's range check then leaves the
        // empty list untouched.
        currentCharacterIndex = 0;
    }
    SetCharacterStats(currentCharacterIndex);
    ShowModel(currentCharacterIndex, true);
    RenewPreviewCamera();
}

void CharacterSelection::ShowModel(int index, bool shown) {
    if (index >= 0 && index < RifleCount()) {
        Show(guns[index], shown);
    }
}

void CharacterSelection::RenewPreviewCamera() {
    // The old camera is replaced, not reused, so each rifle starts from the initial view instead
    // of the angle the player last dragged to. The reference is reset last because the
    // deactivation still goes through it.
    if (cam) {
        engine::Destroy(*cam);
        cam->SetActive(false);
        cam.reset();
    }
    if (!gunCamera) {
        return;
    }
    // Without a placement node the camera is made at the origin with no rotation; glm's quaternion
    // constructor takes w first, so 1, 0, 0, 0 is the identity.
    const glm::vec3 position = gunCameraIns ? gunCameraIns->Position() : glm::vec3(0.0f);
    const glm::quat rotation = gunCameraIns ? gunCameraIns->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    engine::Node& made = engine::Spawn(gunCamera, position, rotation);
    cam = engine::Ref<engine::Node>(made);
    // A newly spawned camera has to be given its target each time, as the previous one's setting
    // went with it.
    if (auto* orbit = made.GetComponent<DragMouseOrbit>()) {
        orbit->SetTarget(gunsRoot);
    }
}

void CharacterSelection::SetCharacterStats(int gunID) {
    if (!stats) {
        return;
    }
    const std::optional<RifleStatRow> row = stats->For(gunID);
    if (!row) {
        return;  // a rifle without a row keeps the bars as they were
    }
    Fill(damageImg, row->damage);
    Fill(accuracyImg, row->accuracy);
    Fill(fireRateImg, row->fireRate);
    Fill(rangeImg, row->range);
    Fill(ammoImg, row->ammo);
}

void CharacterSelection::CheckForLocks() {
    // The value 3 marks a rifle as owned: BuyCharacter writes it and the collector check looks for
    // it. Any other value counts as locked. Buy and select are shown by opposite conditions, so
    // the player sees one or the other.
    const bool owned = PlayerPrefsManager::GetUnlockPlayer(currentCharacterIndex) == 3;
    Show(lockImageOfChar, !owned);
    Show(buyCharacterButton, !owned);
    if (gunPriceText && gunPriceText->node().parent()) {
        // Hides the text's parent, so whatever else sits under that node disappears along with the
        // number.
        gunPriceText->node().parent()->SetActive(!owned);
    }
    Show(selectCharacterButton, owned);
    ShowChoice();
}

// The rifle's name, and whether it is the one missions use.
void CharacterSelection::ShowChoice() {
    if (rifleNameText) {
        rifleNameText->SetText(NameOf(currentCharacterIndex));
    }
    // Compares with the stored choice, not with what was last browsed, so the label changes only
    // once SelectCharacter has written the profile.
    const bool inUse = currentCharacterIndex == PlayerPrefsManager::GetCurrentlySelectedPlayer();
    if (selectButtonText) {
        selectButtonText->SetText(inUse ? kSelectedLabel : kSelectLabel);
    }
}

std::string CharacterSelection::NameOf(int index) const {
    if (index >= 0 && index < static_cast<int>(rifleNames.size())) {
        return rifleNames[index];
    }
    return "";
}

int CharacterSelection::PriceOf(int index) const {
    // A result of -1 means no price is known, because the data is absent or the index lies outside
    // the price list. Callers test for a negative value, which leaves 0 usable as a real price.
    if (!gameData || index < 0 || index >= static_cast<int>(gameData->gunPrice.size())) {
        return -1;
    }
    return gameData->gunPrice[index];
}

void CharacterSelection::UpdatePrices() {
    if (gunPriceText) {
        gunPriceText->SetText(std::to_string(PriceOf(currentCharacterIndex)));
    }
}

void CharacterSelection::HideGesture() {
    Show(gesture, false);
}

// ---------------------------------------------------------------- browsing, buying, choosing

void CharacterSelection::Browse(int index) {
    PlayClick();
    // The old model must be hidden before the index changes, since afterwards nothing remembers
    // which one was showing. Browse does not check the new index; its callers keep it in range.
    ShowModel(currentCharacterIndex, false);
    currentCharacterIndex = index;
    ShowModel(currentCharacterIndex, true);
    RenewPreviewCamera();
    SetCharacterStats(currentCharacterIndex);
    CheckForLocks();
    UpdatePrices();
}

void CharacterSelection::NextCharacter() {
    // Stops at the end instead of wrapping round. With five rifles, index 4 stays 4, and Browse
    // still runs, so the press clicks and resets the view.
    Browse(currentCharacterIndex < RifleCount() - 1 ? currentCharacterIndex + 1 : currentCharacterIndex);
}

void CharacterSelection::PreviousCharacter() {
    Browse(currentCharacterIndex > 0 ? currentCharacterIndex - 1 : currentCharacterIndex);
}

void CharacterSelection::SelectCharacterByIndex(int i) {
    if (i < 0 || i >= RifleCount()) {
        engine::Log::Warning("the shop has no rifle " + std::to_string(i));
        return;
    }
    Browse(i);
}

void CharacterSelection::AskToBuy() {
    const int price = PriceOf(currentCharacterIndex);
    // BuyCharacter handles the cases that need no question: it ignores a rifle without a price,
    // opens the cash dialog when money is short, and buys at once if there is no confirmation
    // dialog. Returning before PlayClick matters because BuyCharacter plays its own click.
    if (price < 0 || PlayerPrefsManager::GetCash() < price || !buyConfirmDialoge) {
        BuyCharacter();
        return;
    }
    PlayClick();
    if (buyConfirmText) {
        const std::string name = NameOf(currentCharacterIndex);
        // An unnamed rifle priced at 500 reads "Buy the rifle for 500 coins?".
        buyConfirmText->SetText("Buy the " + (name.empty() ? std::string("rifle") : name) + " for " +
                                std::to_string(price) + " coins?");
    }
    Show(buyConfirmDialoge, true);
}

void CharacterSelection::BuyCharacter() {
    PlayClick();
    const int price = PriceOf(currentCharacterIndex);
    if (price < 0) {
        return;  // no price, nothing to sell
    }
    // Checked again here because this method also runs straight from the confirmation, without
    // passing through AskToBuy. Cash equal to the price is enough.
    if (PlayerPrefsManager::GetCash() < price) {
        Show(needCashDialoge, true);
        engine::Device::Current().Vibrate();
        return;
    }
    Show(buyConfirmDialoge, false);
    // The sniper and its price in one write: neither is ever kept without the other.
    PlayerPrefsManager::WriteTogether([this, price] {
        PlayerPrefsManager::SetUnlockPlayer(currentCharacterIndex, 3);
        PlayerPrefsManager::DeductCash(price);
    });
    // Runs after the write, since it reads ownership back from the profile to swap the buy button
    // for the select button.
    CheckForLocks();
    if (topBar) {
        topBar->Initialization();
    }
    ReportCollectorWhenEveryRifleIsOwned();
}

void CharacterSelection::ReportCollectorWhenEveryRifleIsOwned() const {
    PlayServices* services = PlayServices::instance.get();
    // An empty shop has to be ruled out first: the loop below would find no unowned rifle in it
    // and report the achievement.
    if (!services || guns.empty()) {
        return;
    }
    for (int index = 0; index < RifleCount(); ++index) {
        if (PlayerPrefsManager::GetUnlockPlayer(index) != 3) {
            return;
        }
    }
    services->Achivement_Collector(100);
}

void CharacterSelection::SelectCharacter() {
    PlayClick();
    PlayerPrefsManager::SetCurrentlySelectedPlayer(currentCharacterIndex);
    ShowChoice();
}

// ---------------------------------------------------------------- free coins

void CharacterSelection::GetFreeCoins() {
    PlayClick();
    AdsManager* ads = AdsManager::instance.get();
    // Tries the video ads first and the rewarded video second. If neither is ready, the player
    // gets the same "no video" message that a failed reward callback gives.
    if (ads && engine::VideoAds::IsReady()) {
        ads->ShowVideoRewardedForCharacterSelectCoins();
    } else if (ads && ads->rewardBasedVideo && ads->rewardBasedVideo->IsLoaded()) {
        ads->ShowMainRewardBasedVideo(RewardPurpose::CharacterSelection);
    } else {
        NoCharacterSelectionReward();
    }
}

void CharacterSelection::NoCharacterSelectionReward() {
    Show(needCashDialoge, false);
    if (infoDialoge) {
        infoDialoge->ShowInformation(kNoVideoMessage);
    }
}

void CharacterSelection::YesCharacterSelectionReward() {
    GrantCoins();
}

void CharacterSelection::MainNetworkRewardPlayer() {
    GrantCoins();
}

void CharacterSelection::GrantCoins() {
    // The profile is written before the top bar is initialised again, so the bar is refreshed
    // after the cash has changed.
    PlayerPrefsManager::SetCash(kCoinsReward);
    Show(needCashDialoge, false);
    if (infoDialoge) {
        infoDialoge->ShowInformation(kCoinsMessage);
    }
    if (topBar) {
        topBar->Initialization();
    }
}

// ---------------------------------------------------------------- navigation

void CharacterSelection::TakeMyReference(engine::Ref<engine::Node> reference) {
    // One slot, overwritten by each opener, so going back leads to the latest screen that passed
    // itself in.
    previousScreen = reference;
}

void CharacterSelection::GoToPreviousScreen() {
    Show(characterSelectionScreen, false);
    Show(previousScreen, true);
}

void CharacterSelection::PlayClick() {
    if (buttonAudioSource) {
        buttonAudioSource->Play();
    }
}
