#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Scheduler.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

// The bar across the top of every menu screen: cash, the player's name and a
// hint to choose one, and the energy meter, which the game keeps hidden and full.
// It holds no state of its own: every refresh reads the profile again.
class TopBarScript : public engine::Component {
  public:
    static constexpr double kGestureSeconds = 5.0;

    // ---- scene configuration ----
    engine::Ref<engine::Text> cashText;
    engine::Ref<engine::Text> nameText;
    // Its parent carries the meter's button.
    engine::Ref<engine::Image> energyBar;
    // The name hint; may be empty.
    engine::Ref<engine::Node> gesture;

    void OnEnable() override;
    void OnDisable() override;

    // The one refresh call for cash, name and energy after any change.
    void Initialization();
    void InitEnergyBar();
    void HideGesture();

  private:
    void ShowNameHint();
    // The refresh a name change asks for (the name panel, a sign-in that takes over the name).
    void NameChanged();

    // The pending hide of the hint (cleared when: it runs, or the hint is shown again).
    engine::ScheduleToken hideGesture_{};
};
