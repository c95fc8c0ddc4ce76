/*
 * Edits a UTF-8 string at its end while the field has focus. Typing, deleting and changing the
 * limit each hand a whole new string to Set, which cuts it to the limit, refreshes the label and
 * placeholder, then notifies. Focus and EndEdit keep focused_ in step with UiInput, and disabling
 * the field ends the edit too.
 */
#include "platform/ui/TextInput.h"

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"

namespace engine {

namespace {
bool IsContinuationByte(unsigned char c) {
    // In UTF-8 each byte of a character after its first has the bit form 10xxxxxx, so counting the
    // other bytes counts code points.
    return (c & 0xC0) == 0x80;
}
}  // namespace

int TextInput::CountUtf8(const std::string& text) {
    int count = 0;
    for (unsigned char c : text) {
        if (!IsContinuationByte(c)) {
            ++count;
        }
    }
    return count;
}

std::string TextInput::TruncateUtf8(const std::string& text, int limit) {
    // Zero means no limit, which is also what SetCharacterLimit makes of a negative number.
    if (limit <= 0) {
        return text;
    }
    int seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuationByte(static_cast<unsigned char>(text[i]))) {
            // The cut falls on the first byte of the character past the limit, so the last one
            // kept stays whole: "éa" with limit 1 is cut at index 2, after both bytes of "é".
            if (seen == limit) {
                return text.substr(0, i);
            }
            ++seen;
        }
    }
    return text;
}

void TextInput::Set(std::string text, bool notify) {
    std::string cut = TruncateUtf8(text, characterLimit_);
    if (cut == text_) {
        return;
    }
    text_ = std::move(cut);
    ShowText();
    if (notify) {
        onValueChanged.Invoke(text_);
    }
}

void TextInput::SetText(std::string text) {
    Set(std::move(text), true);
}

void TextInput::SetTextWithoutNotify(std::string text) {
    Set(std::move(text), false);
}

void TextInput::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // Applies the new limit to the text already there; listeners hear of it only if that shortens
    // the text.
    Set(text_, true);
}

void TextInput::Focus() {
    if (!IsInteractable()) {
        return;
    }
    focused_ = true;
    if (Engine::Exists()) {
        Engine::Get().Service<UiInput>().Focus(this);
    }
}

void TextInput::EndEdit() {
    if (!focused_) {
        return;
    }
    // Cleared before the calls below, so an EndEdit made from within them returns at the guard and
    // onEndEdit fires once per edit.
    focused_ = false;
    if (Engine::Exists()) {
        Engine::Get().Service<UiInput>().Unfocus(this);
    }
    onEndEdit.Invoke(text_);
}

void TextInput::InsertText(const std::string& utf8) {
    if (!focused_) {
        return;
    }
    SetText(text_ + utf8);
}

void TextInput::Backspace() {
    if (!focused_ || text_.empty()) {
        return;
    }
    size_t cut = text_.size() - 1;
    // Steps back to the character's first byte so that no partial sequence remains: for "aé",
    // three bytes long, cut goes from 2 to 1 and leaves "a".
    while (cut > 0 && IsContinuationByte(static_cast<unsigned char>(text_[cut]))) {
        --cut;
    }
    SetText(text_.substr(0, cut));
}

void TextInput::OnPointerClick(const PointerEvent&) {
    Focus();
}

void TextInput::OnEnable() {
    Selectable::OnEnable();
    ShowText();
}

void TextInput::OnDisable() {
    Selectable::OnDisable();
    EndEdit();
}

void TextInput::ShowText() {
    if (Text* label = textComponent.get()) {
        label->SetText(text_);
    }
    if (Text* hint = placeholder.get()) {
        hint->SetEnabled(text_.empty());
    }
}

}  // namespace engine
