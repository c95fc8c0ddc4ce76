/*
 * Tracks how many pointers hold a control and whether it is interactable, and has every change of
 * either end in RefreshTint, which writes one of three colours to the target graphic.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && GroupsAllowInteraction(node());
}

void Selectable::OnPointerDown(const PointerEvent&) {
    ++pressCount_;
    RefreshTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    // OnDisable zeroes the count while a pointer may still be down, so the Up that follows must
    // not take it below zero.
    if (pressCount_ > 0) {
        --pressCount_;
    }
    RefreshTint();
}

std::string Selectable::VisibleLabel() const {
    if (const Text* own = node().GetComponent<Text>(); own && own->enabled()) {
        return own->text();
    }
    for (const auto& child : node().children()) {
        // A child whose found Text is disabled is passed over, and the search goes on with the
        // next child.
        if (const Text* text = child->GetComponentInChildren<Text>(); text && text->enabled()) {
            return text->text();
        }
    }
    return {};
}

void Selectable::OnEnable() {
    RefreshTint();
}

void Selectable::OnDisable() {
    pressCount_ = 0;
    RefreshTint();
}

void Selectable::RefreshTint() {
    Graphic* graphic = targetGraphic.get();
    if (!graphic) {
        graphic = node().GetComponent<Graphic>();
    }
    if (!graphic) {
        return;
    }
    // Disabled wins over pressed. Only the control's own flag is tested here, so a CanvasGroup
    // that locks the control does not change its tint.
    if (!interactable_) {
        graphic->tint = disabledColor;
    } else if (pressCount_ > 0) {
        graphic->tint = pressedColor;
    } else {
        graphic->tint = normalColor;
    }
}

}  // namespace engine
