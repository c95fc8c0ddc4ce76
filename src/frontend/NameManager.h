#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioSource;
class Button;
class Node;
class Text;
class TextInput;
}  // namespace engine
class TextTyper;

// The panel on which the player types a display name. Each opening types the
// prompt afresh and shows the current name as the placeholder; the field and
// its OK button appear only after the prompt has had time to be read.
class NameManager : public engine::Component {
  public:
    static constexpr const char* kPrompt = "Enter your name......!";
    static constexpr double kPromptDelay = 0.1;
    static constexpr double kButtonsDelay = 2.0;

    // ---- scene configuration ----
    engine::Ref<engine::Node> namePanel;
    engine::Ref<TextTyper> nameText;
    engine::Ref<engine::TextInput> nameInput;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Text> placeholderText;
    engine::Ref<engine::Node> required;
    engine::Ref<engine::AudioSource> buttonAudioSource;

    // The last name accepted (cleared when: never; the next accepted name replaces it).
    std::string name;

    void OnEnable() override;

    void Initialization();
    void EnterNameMethod();
    void ActiveButtons();
    void SetName();
};
