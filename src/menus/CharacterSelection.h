#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace engine {
class AudioSource;
class Image;
class Node;
class Text;
}  // namespace engine
class GameData;
class InfoDialoge;
class RifleStats;
class TopBarScript;

// The sniper shop: one rifle on show as a model the player turns by dragging,
// its five stat bars, buying with cash and choosing the rifle missions use. A
// screen shown many times on one instance: each showing starts from the rifle
// stored as selected, so browsing without choosing is forgotten.
class CharacterSelection : public engine::Component {
  public:
    static constexpr int kCoinsReward = 100;
    static constexpr const char* kNoVideoMessage = "No video found! Try again later.";
    static constexpr const char* kCoinsMessage = "You received 100 coins";
    static constexpr const char* kSelectLabel = "SELECT";
    static constexpr const char* kSelectedLabel = "SELECTED";

    // ---- scene configuration ----
    std::vector<engine::Ref<engine::Node>> guns;
    engine::Template gunCamera;
    engine::Ref<engine::Node> gunCameraIns;
    engine::Ref<engine::Node> gunsRoot;
    std::shared_ptr<const GameData> gameData;
    std::shared_ptr<const RifleStats> stats;
    engine::Ref<engine::Node> lockImageOfChar;
    engine::Ref<engine::Node> buyCharacterButton;
    engine::Ref<engine::Node> selectCharacterButton;
    engine::Ref<engine::Text> gunPriceText;
    engine::Ref<engine::Image> damageImg;
    engine::Ref<engine::Image> accuracyImg;
    engine::Ref<engine::Image> fireRateImg;
    engine::Ref<engine::Image> rangeImg;
    engine::Ref<engine::Image> ammoImg;
    engine::Ref<engine::Node> gesture;
    engine::Ref<engine::Node> needCashDialoge;
    // Each rifle's name, by sniper index, shown in `rifleNameText`; may be empty.
    std::vector<std::string> rifleNames;
    engine::Ref<engine::Text> rifleNameText;
    // The select button's label: it reads "SELECTED" for the rifle missions use.
    engine::Ref<engine::Text> selectButtonText;
    // Asks before cash is spent: "Buy the <name> for <price> coins?" with its own BUY.
    engine::Ref<engine::Node> buyConfirmDialoge;
    engine::Ref<engine::Text> buyConfirmText;
    engine::Ref<TopBarScript> topBar;
    engine::Ref<engine::AudioSource> buttonAudioSource;
    engine::Ref<InfoDialoge> infoDialoge;
    // The screen to go back to; the last opener's. Cleared when: the menu scene loads.
    engine::Ref<engine::Node> previousScreen;
    engine::Ref<engine::Node> characterSelectionScreen;  // set to its own object when first active

    // ---- screen state (cleared when the menu scene loads) ----
    int currentCharacterIndex = 0;
    engine::Ref<engine::Node> cam;

    void OnFirstActive() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void NextCharacter();
    void PreviousCharacter();
    void SelectCharacterByIndex(int i);
    // Bound to BUY: short of cash opens the not-enough-cash dialog as buying would; otherwise asks
    // to confirm the price, and the confirmation runs BuyCharacter.
    void AskToBuy();
    void BuyCharacter();
    void SelectCharacter();
    void SetCharacterStats(int gunID);
    void CheckForLocks();
    void UpdatePrices();
    void HideAllCharacters();
    void CharacterInitialization();
    void HideGesture();
    void GetFreeCoins();
    void YesCharacterSelectionReward();
    void NoCharacterSelectionReward();
    void MainNetworkRewardPlayer();
    void TakeMyReference(engine::Ref<engine::Node> reference);
    void GoToPreviousScreen();

    int RifleCount() const { return static_cast<int>(guns.size()); }

  private:
    void Browse(int index);
    void ShowModel(int index, bool shown);
    void ShowChoice();
    std::string NameOf(int index) const;
    void RenewPreviewCamera();
    int PriceOf(int index) const;
    void PlayClick();
    void GrantCoins();
    // The collector achievement, once the player owns every rifle of the shop.
    void ReportCollectorWhenEveryRifleIsOwned() const;
};
