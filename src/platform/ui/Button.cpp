/*
 * Turns a pointer click into onClick, but only while the button is interactable.
 */
#include "platform/ui/Button.h"

namespace engine {

void Button::Press() {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

void Button::OnPointerClick(const PointerEvent&) {
    Press();
}

}  // namespace engine
