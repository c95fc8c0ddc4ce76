/*
 * Switches on and off through one setter, shared by clicks and by callers, which keeps the mark
 * and the group in step. The state changes first, then the group's other toggles go off, and this
 * toggle's own listeners hear last. Joining a group or being enabled while on also claims the
 * group.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/Node.h"
#include "platform/ui/ToggleGroup.h"

namespace engine {

ToggleGroup* Toggle::group() const {
    return group_.get();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) {
        old->Unregister(*this);
    }
    group_ = group;
    if (group) {
        group->Register(*this);
        if (isOn_ && IsActiveAndEnabled()) {
            group->NotifyToggleOn(*this, true);
        }
    }
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) {
        return;
    }
    ToggleGroup* g = group_.get();
    // The one that is on stays on when its group needs one on.
    if (!on && g && !g->allowSwitchOff && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        return;
    }
    // Stored before the group and listeners are told, so a handler that reads isOn() sees the new
    // value.
    isOn_ = on;
    ShowGraphic();
    if (on && g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        g->NotifyToggleOn(*this, notify);
    }
    if (notify) {
        onValueChanged.Invoke(isOn_);
    }
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
    // Set skips the group while this toggle is inactive, so one switched on then claims its place
    // here.
    if (ToggleGroup* g = group_.get(); g && isOn_) {
        g->NotifyToggleOn(*this, true);
    }
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) {
        g->Unregister(*this);
    }
}

void Toggle::ShowGraphic() {
    if (Node* mark = graphic.get()) {
        mark->SetActive(isOn_);
    }
}

}  // namespace engine
