/*
 * Runs the name panel: each enabling resets it and schedules the prompt, then the input field and
 * button. SetName cleans what was typed, and either refuses it and leaves the panel open or stores
 * it, closes the panel and announces the change. Scene references may be unset; each step skips
 * the ones that are.
 */
#include "frontend/NameManager.h"

#include "mission/TextTyper.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "profile/PlayerName.h"
#include "profile/PlayerNameWatchers.h"
#include "profile/PlayerPrefsManager.h"

namespace {

void SetActive(const engine::Ref<engine::Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

}  // namespace

void NameManager::OnEnable() {
    Initialization();
}

void NameManager::Initialization() {
    if (nameText) {
        nameText->node().SetActive(true);
        if (nameText->textt) {
            // Clears the previous opening's prompt, which would otherwise show until the new one
            // starts.
            nameText->textt->SetText("");
        }
    }
    if (placeholderText) {
        placeholderText->SetText(PlayerName::Displayable(PlayerPrefsManager::GetPlayerName()));
    }
    if (nameInput) {
        nameInput->node().SetActive(false);
    }
    if (okButton) {
        okButton->node().SetActive(false);
    }
    SetActive(required, false);
    // A panel reopened before the last opening's steps ran starts its own timing.
    CancelScheduled();
    // Both delays count from this call, so the field and button follow 1.9 after the prompt
    // starts, whether or not it has finished typing.
    Schedule([this] { EnterNameMethod(); }, kPromptDelay);
    Schedule([this] { ActiveButtons(); }, kButtonsDelay);
}

void NameManager::EnterNameMethod() {
    if (nameText) {
        nameText->StartTexting(kPrompt);
    }
}

void NameManager::ActiveButtons() {
    if (nameInput) {
        nameInput->node().SetActive(true);
    }
    if (okButton) {
        okButton->node().SetActive(true);
    }
}

void NameManager::SetName() {
    if (buttonAudioSource) {
        buttonAudioSource->PlayOneShot(buttonAudioSource->clip);
    }
    // The emptiness test runs on the cleaned text, so input that cleaning reduces to nothing is
    // refused too, as is a missing field.
    const std::string typed = PlayerName::Displayable(nameInput ? nameInput->text() : std::string());
    if (typed.empty()) {
        engine::Device::Current().Vibrate();
        SetActive(required, true);
        return;
    }
    name = typed;
    PlayerPrefsManager::SetPlayerName(typed);
    PlayerPrefsManager::SetIsPlayerNameSet(PlayerPrefsManager::Yes);
    SetActive(namePanel, false);
    SetActive(required, false);
    // Comes last, so a watcher that reads the stored name finds the new one.
    PlayerNameWatchers::AnnounceNameChanged();
}
