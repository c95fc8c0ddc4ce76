#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Text;

// A one-line text field. A tap focuses it (the window then sends typed text);
// Enter, a tap elsewhere or EndEdit finishes the edit.
class TextInput : public Selectable {
  public:
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to characterLimit (whole UTF-8 characters); fires onValueChanged when it changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    // Characters (not bytes) allowed; 0 means no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);

    // The label that shows the text, and the one shown while the text is empty.
    Ref<Text> textComponent;
    Ref<Text> placeholder;

    bool focused() const { return focused_; }
    void Focus();
    // Ends the edit: fires onEndEdit with the text (once per focus).
    void EndEdit();

    // Typing, while focused.
    void InsertText(const std::string& utf8);
    void Backspace();

    void OnPointerClick(const PointerEvent& event) override;
    void OnDisable() override;
    void OnEnable() override;

    // The first `limit` UTF-8 characters of `text` (all of it when limit <= 0).
    static std::string TruncateUtf8(const std::string& text, int limit);
    static int CountUtf8(const std::string& text);

  private:
    void Set(std::string text, bool notify);
    void ShowText();

    // Cleared when: never; the owner sets it.
    std::string text_;
    int characterLimit_ = 0;
    // Cleared when: the edit ends or the field is disabled.
    bool focused_ = false;
};

}  // namespace engine
