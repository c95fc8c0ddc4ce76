#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class FirstPersonController;
class TouchInput;
class WeaponHandler;
}  // namespace engine

class SliderSettings;

// Maps the touch controls to the weapon kit every frame: look, walk, jump, boost, breath, fire,
// scope, zoom steps and the rifle keys, in that order.
class FPSInputController : public engine::Component {
  public:
    engine::Ref<engine::WeaponHandler> weaponHandler;
    engine::Ref<engine::FirstPersonController> FPSmotor;
    // The zoom slider's settings, taken from the player UI each time this is enabled.
    engine::Ref<SliderSettings> sliderSettings;
    // Where the player UI's zoom slider is found: the scope interface registry of the mission
    // layer installs this when it first becomes active, so combat never reaches up for it
    // (cleared when the app starts; empty: no player UI, no slider).
    static std::function<SliderSettings*()> playerUiZoom;
    // Look factor s = stored sensitivity / 5. Cleared when: the player is built, then set by the panel.
    float sensitivityVariable = 1.0f;

    void OnFirstActive() override;
    void OnEnable() override;
    void Update() override;

    // Degrees of view per degree the phone turns, when tilt aiming is on. Cleared when: the
    // player is built, from the profile.
    float tiltSensitivity = 1.0f;

    // s = value / 5 (bound in scenes).
    void SetSensitivity(float value);

  private:
    void Look(const engine::TouchInput& input);
    void Walk(const engine::TouchInput& input);
    void Jump(const engine::TouchInput& input);
    void Boost(const engine::TouchInput& input);
    void Breath(const engine::TouchInput& input);
    void Fire(const engine::TouchInput& input);
    void Scope();
    void ZoomSteps(const engine::TouchInput& input);
    void RifleKeys(const engine::TouchInput& input);
    void Tilt();

    // Cleared when: the player is built; follows the zoom slider.
    bool scoped_ = false;
};
