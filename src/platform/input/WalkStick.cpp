/*
 * Turns one finger's offset into two axis values and a knob position. The first press claims the
 * stick by pointer id, and other fingers cannot move it until Centre frees it. Changes go through
 * Push, which keeps value_, the axes and the knob in step.
 */
#include "platform/input/WalkStick.h"

#include "platform/core/Node.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/RectLayout.h"

namespace engine {

void WalkStick::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (finger_ < 0 && IsInteractable()) {
        finger_ = event.pointerId;
        Push(glm::vec2(0.0f));
    }
}

void WalkStick::OnDrag(const PointerEvent& event) {
    if (event.pointerId == finger_) {
        Push(event.position - event.pressPosition);
    }
}

void WalkStick::OnPointerUp(const PointerEvent& event) {
    Selectable::OnPointerUp(event);
    if (event.pointerId == finger_) {
        Centre();
    }
}

void WalkStick::OnDisable() {
    if (finger_ >= 0) {
        Centre();
    }
    Selectable::OnDisable();
}

void WalkStick::Push(glm::vec2 offset) {
    glm::vec2 v = radius > 0.0f ? offset / radius : glm::vec2(0.0f);
    // With radius 90, an offset of (0, -180) gives (0, -2), shortened to (0, -1): Vertical reads 1
    // and the knob stops at (0, -90).
    if (const float length = glm::length(v); length > 1.0f) {
        v /= length;
    }
    value_ = glm::vec2(v.x, -v.y);  // up the screen walks forward
    TouchInput& input = TouchInput::Get();
    input.SetAxis("Horizontal", value_.x);
    input.SetAxis("Vertical", value_.y);
    if (Node* thumb = knob.get()) {
        if (RectLayout* rect = thumb->GetComponent<RectLayout>()) {
            rect->SetAnchoredPosition(v * radius);
        }
    }
}

void WalkStick::Centre() {
    finger_ = -1;
    Push(glm::vec2(0.0f));
}

}  // namespace engine
