/*
 * Holds its toggles by Ref and enforces the one-on rule from both sides. Toggle calls
 * NotifyToggleOn when one goes on, and the others are cleared from here; Toggle::Set reads
 * allowSwitchOff to refuse switching the last one off. At start, EnsureValidState fills an empty
 * choice.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle& toggle) {
    for (const Ref<Toggle>& member : toggles_) {
        if (member.get() == &toggle) {
            return;
        }
    }
    toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Also drops entries whose toggle is already gone.
    std::erase_if(toggles_, [&](const Ref<Toggle>& member) { return !member || member.get() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::Members() const {
    std::vector<Toggle*> members;
    for (const Ref<Toggle>& member : toggles_) {
        if (Toggle* t = member.get()) {
            members.push_back(t);
        }
    }
    return members;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : Members()) {
        if (t->isOn() && t->IsActiveAndEnabled()) {
            on.push_back(t);
        }
    }
    return on;
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (Toggle* other : Members()) {
        if (other != &toggle && other->isOn()) {
            // Written directly because Set(false) would be refused while allowSwitchOff is false,
            // leaving two toggles on.
            other->isOn_ = false;
            other->ShowGraphic();
            if (notify) {
                other->onValueChanged.Invoke(false);
            }
        }
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool keep = allowSwitchOff;
    // Toggle::Set refuses to go off without this, so the flag is raised for the loop and then put
    // back.
    allowSwitchOff = true;
    for (Toggle* t : Members()) {
        if (notify) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff || AnyTogglesOn()) {
        return;
    }
    // Members keep the order they joined in, so the earliest active one is chosen.
    for (Toggle* t : Members()) {
        if (t->IsActiveAndEnabled()) {
            t->SetIsOn(true);
            return;
        }
    }
}

void ToggleGroup::OnStart() {
    EnsureValidState();
}

}  // namespace engine
