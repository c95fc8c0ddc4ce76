#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiTypes.h"

namespace engine {
class FirstPersonController;
class Image;
class Text;
}  // namespace engine

// The hold-breath meter: while the player holds breath the aim stops swaying and the meter drains;
// empty, the player breathes again by themselves. The breath button or the Left Shift key holds it,
// and either way the button shows it: pressed in, its words changed, the ring draining.
class LungsSettings : public engine::Component {
  public:
    // The held key's breath ran out: Shift steadies nothing more until it is let go and pressed
    // again, as the button's finger does. Cleared when: the key is let go, the app starts.
    static bool outOfBreath;

    // Found in the scene when first active (and again whenever it is still missing).
    engine::Ref<engine::FirstPersonController> FPSmotor;
    engine::Ref<engine::Image> lungsImage;
    // The button's face and words, shown pressed while the breath is held. May be empty.
    engine::Ref<engine::Image> face;
    engine::Ref<engine::Text> label;
    engine::Color restColor;
    engine::Color heldColor;
    std::string restWords;
    std::string heldWords;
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
    void ShowHeld(bool held);
    void FollowTheKey();

    // The breath being held came from the key, not a finger. Cleared when: the key is let go.
    bool heldByKey_ = false;
};
