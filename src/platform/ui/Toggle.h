#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Node;
class ToggleGroup;

// An on/off switch. A click flips it (within a group, a click on the one that is
// on does nothing unless the group allows all off).
class Toggle : public Selectable {
  public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Fires onValueChanged only when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    // Shown while on (a tick mark, a lit background).
    Ref<Node> graphic;

    ToggleGroup* group() const;
    // Joins a group (nullptr: leaves it). Joining while on turns the group's others off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEvent& event) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    // Cleared when: never; the owner sets it.
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
