#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Slider;
}

// The zoom slider: below its maximum the scope is up; each sniper has its own lowest setting.
class SliderSettings : public engine::Component {
  public:
    engine::Ref<engine::Slider> slider;
    // Cleared when: the slider goes back to its maximum (Reset, or the player lets it go there).
    bool shouldZoom = false;

    void OnEnable() override;
    void OnDisable() override;

    // Puts the slider back at its maximum (the scope goes down with the change).
    void Reset();
    // Gives the slider the sniper's lowest setting (after a rifle switch too); shown again later,
    // the slider keeps the range of that rifle, the one in hand, not of the profile's choice.
    void FitTo(int sniper);
    // Bound to the slider's value change.
    void OnChangeFunction();

    // The slider minimum for a sniper index; negative: keep what the scene placed.
    static float MinimumFor(int sniper);

  private:
    // The rifle the slider was last fitted to: the one in hand. Cleared when: never; -1 until fitted.
    int fitted_ = -1;
};
