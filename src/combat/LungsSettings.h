#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class FirstPersonController;
class Image;
}  // namespace engine

// The hold-breath meter: while the player holds breath the aim stops swaying and the meter drains;
// empty, the player breathes again by themselves.
class LungsSettings : public engine::Component {
  public:
    // Found in the scene when first active (and again whenever it is still missing).
    engine::Ref<engine::FirstPersonController> FPSmotor;
    engine::Ref<engine::Image> lungsImage;
    // Fill units drained per second.
    float speed = 0.25f;
    // Cleared when: the player breathes again (OnNoise).
    bool startCounting = false;

    void OnFirstActive() override;
    void Update() override;
    void OnDisable() override;

    // Breathe again: sway on, meter full and hidden.
    void OnNoise();
    // Start holding breath: sway off, meter shown and draining.
    void OffNoise();

  private:
    engine::FirstPersonController* Motor();
    void ShowMeter(bool shown);
};
