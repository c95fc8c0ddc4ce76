/*
 * Counts the fingers on the button so that the first press and the last lift make one Press and
 * one Release, however many fingers overlap.
 */
#include "platform/input/TouchButton.h"

#include "platform/input/TouchInput.h"

namespace engine {

void TouchButton::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (!IsInteractable()) {
        return;
    }
    if (fingers_++ == 0) {
        Press();
    }
}

void TouchButton::OnPointerUp(const PointerEvent& event) {
    Selectable::OnPointerUp(event);
    // A lift whose press was not counted, because the button was not interactable or OnDisable
    // reset the count, changes nothing here.
    if (fingers_ > 0 && --fingers_ == 0) {
        Release();
    }
}

void TouchButton::OnDisable() {
    // Hidden under a finger (the scope came down, a screen opened): let go, or fire would stay held.
    if (fingers_ > 0) {
        // Zeroed before Release, so onRelease already sees held() as false.
        fingers_ = 0;
        Release();
    }
    Selectable::OnDisable();
}

void TouchButton::Press() {
    TouchInput& input = TouchInput::Get();
    if (!button.empty()) {
        input.PressButton(button);
    }
    if (!key.empty()) {
        input.KeyDown(key);
    }
    if (onPress) {
        onPress();
    }
}

void TouchButton::Release() {
    TouchInput& input = TouchInput::Get();
    if (!button.empty()) {
        input.ReleaseButton(button);
    }
    if (!key.empty()) {
        input.KeyUp(key);
    }
    if (onRelease) {
        onRelease();
    }
}

}  // namespace engine
