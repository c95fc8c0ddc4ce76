#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class Toggle;

// Keeps at most one of its active toggles on, and exactly one unless
// allowSwitchOff: turning one on turns the others off, and the one that is on
// cannot be clicked off.
class ToggleGroup final : public Component {
  public:
    bool allowSwitchOff = false;

    // The active toggles that are on (at most one).
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool notify = true);

    // Turns the first active toggle on when none is and the group needs one.
    void EnsureValidState();

    void OnStart() override;

  private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool notify);
    std::vector<Toggle*> Members() const;

    // Cleared when: a toggle leaves the group or is destroyed.
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
