/*
 * Reads the shared touch input each frame and hands it to two components on the same node, the
 * first-person controller and the weapon handler, which OnFirstActive looks up. A step whose
 * component is missing passes nothing on, and the others still run. The zoom slider comes from
 * outside through playerUiZoom. Tilt runs between look and walk and draws on the orientation
 * sensor instead, which Scope re-centres when the scope opens.
 */
#include "combat/FPSInputController.h"

#include "combat/Haptics.h"
#include "combat/LungsSettings.h"
#include "combat/SenstivitySettings.h"
#include "combat/SliderSettings.h"
#include "platform/core/AppStatics.h"
#include "platform/core/Node.h"
#include "platform/input/OrientationSensor.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Slider.h"
#include "platform/weaponkit/FirstPersonController.h"
#include "platform/weaponkit/FirstPersonMotor.h"
#include "platform/weaponkit/WeaponHandler.h"
#include "profile/PlayerPrefsManager.h"

std::function<SliderSettings*()> FPSInputController::playerUiZoom;

namespace {
engine::AppStatics::OnAppStart resetPlayerUiZoom{[] { FPSInputController::playerUiZoom = nullptr; }};
constexpr float kSensitivityScale = 5.0f;
constexpr float kBoostMultiplier = 1.7f;
}  // namespace

void FPSInputController::OnFirstActive() {
    FPSmotor = engine::Ref<engine::FirstPersonController>(GetComponent<engine::FirstPersonController>());
    weaponHandler = engine::Ref<engine::WeaponHandler>(GetComponent<engine::WeaponHandler>());
    // A usable sensitivity of 10 becomes a look factor of 2.
    sensitivityVariable =
        SenstivitySettings::Usable(PlayerPrefsManager::GetSensitivity()) / kSensitivityScale;
    tiltSensitivity = PlayerPrefsManager::GetTiltSensitivity();
    // A launch straight into a mission still tilts for a player who switched it on (a browser
    // that asks permission only on a tap refuses here, and the switch then says so).
    if (PlayerPrefsManager::GetTiltAim() == PlayerPrefsManager::Yes) {
        engine::OrientationSensor::Get().TurnOn();
    }
}

void FPSInputController::OnEnable() {
    // Tested first because calling an empty std::function throws. With no slider, Scope does
    // nothing.
    sliderSettings = engine::Ref<SliderSettings>(playerUiZoom ? playerUiZoom() : nullptr);
}

void FPSInputController::SetSensitivity(float value) {
    sensitivityVariable = value / kSensitivityScale;
}

void FPSInputController::Update() {
    const engine::TouchInput& input = engine::TouchInput::Get();
    Look(input);
    Tilt();
    Walk(input);
    Jump(input);
    Boost(input);
    Breath(input);
    Fire(input);
    Scope();
    ZoomSteps(input);
    RifleKeys(input);
}

void FPSInputController::Look(const engine::TouchInput& input) {
    engine::FirstPersonController* motor = FPSmotor.get();
    if (!motor) {
        return;
    }
    const float s = sensitivityVariable;
    const float x = input.GetAxis("Mouse X");
    const float y = input.GetAxis("Mouse Y");
    // The sideways axis takes the factor twice, the vertical once: at s = 2 they grow by 4 and 2,
    // at s = 0.5 they shrink to a quarter and a half.
    motor->LookInput(glm::vec2(x * s * s, y * s));
}

void FPSInputController::Tilt() {
    // Taken every frame, so the phone's turning under a briefing or the pause is used up there
    // rather than spun into the view when play comes back.
    const glm::vec2 turn = engine::OrientationSensor::Get().TakeTurn();
    const bool screenOver = engine::TouchInput::playHeld && engine::TouchInput::playHeld();
    engine::FirstPersonController* motor = FPSmotor.get();
    if (motor && !screenOver && turn != glm::vec2(0.0f)) {
        motor->TurnInput(turn * tiltSensitivity);
    }
}

void FPSInputController::Walk(const engine::TouchInput& input) {
    if (engine::FirstPersonController* motor = FPSmotor.get()) {
        motor->Walk(glm::vec3(input.GetAxis("Horizontal"), 0.0f, input.GetAxis("Vertical")));
    }
}

void FPSInputController::Jump(const engine::TouchInput& input) {
    engine::FirstPersonController* motor = FPSmotor.get();
    if (engine::FirstPersonMotor* body = motor ? motor->motor() : nullptr) {
        // Assigned every frame, pressed or not, so letting go clears the jump.
        body->inputJump = input.GetButton("Jump");
    }
}

void FPSInputController::Boost(const engine::TouchInput& input) {
    engine::FirstPersonController* motor = FPSmotor.get();
    engine::FirstPersonMotor* body = motor ? motor->motor() : nullptr;
    // The same key also steadies the aim in Breath, so holding it does both at once.
    if (body && input.GetKey("Left Shift")) {
        body->speedMultiplier = kBoostMultiplier;
    }
}

void FPSInputController::Breath(const engine::TouchInput& input) {
    engine::FirstPersonController* motor = FPSmotor.get();
    if (!motor) {
        return;
    }
    // Set back to 1 each frame before the key is looked at, so letting go or running out of breath
    // restores it with nothing to remember. LungsSettings raises outOfBreath when the meter
    // empties under a held key and lowers it on release.
    motor->breathTarget = 1.0f;
    // A held key steadies as long as the breath meter lasts, as a finger on the button does.
    if (input.GetKey("Left Shift") && !LungsSettings::outOfBreath) {
        motor->breathTarget = 0.0f;
    }
}

void FPSInputController::Fire(const engine::TouchInput& input) {
    engine::WeaponHandler* weapons = weaponHandler.get();
    // The order matters: Shoot is asked only with the button down, and the phone buzzes only if it
    // returns true.
    if (weapons && input.GetButton("Fire1") && weapons->Shoot()) {
        Haptics::Buzz();
    }
}

void FPSInputController::Scope() {
    engine::WeaponHandler* weapons = weaponHandler.get();
    const SliderSettings* zoom = sliderSettings.get();
    if (!weapons || !zoom) {
        return;
    }
    weapons->Scope(zoom->shouldZoom);
    // However the phone was held to find the target, the scope starts from where it is held now.
    if (zoom->shouldZoom && !scoped_) {
        engine::OrientationSensor::Get().Recentre();
    }
    // Keeping the last state makes the test above true only on the frame the scope opens. Without
    // it the sensor would re-centre on every frame spent scoped.
    scoped_ = zoom->shouldZoom;
}

void FPSInputController::ZoomSteps(const engine::TouchInput& input) {
    engine::WeaponHandler* weapons = weaponHandler.get();
    if (!weapons) {
        return;
    }
    // Only the sign counts: a scroll of -0.1 and one of -3 both move one step, and 0 moves none.
    if (input.GetAxis("Mouse ScrollWheel") < 0.0f) {
        weapons->ZoomStep(-1);
    }
    if (input.GetAxis("Mouse ScrollWheel") > 0.0f) {
        weapons->ZoomStep(1);
    }
}

void FPSInputController::RifleKeys(const engine::TouchInput& input) {
    engine::WeaponHandler* weapons = weaponHandler.get();
    if (!weapons) {
        return;
    }
    if (input.GetKeyDown("R")) {
        weapons->Reload();
    }
    if (input.GetKeyDown("Q")) {
        weapons->NextRifle();
    }
    // Z and X shift the aim by one unit along the second axis, C and V along the first, once for
    // each press.
    if (input.GetKeyDown("Z")) {
        weapons->AimOffset(glm::vec2(0.0f, -1.0f));
    }
    if (input.GetKeyDown("X")) {
        weapons->AimOffset(glm::vec2(0.0f, 1.0f));
    }
    if (input.GetKeyDown("C")) {
        weapons->AimOffset(glm::vec2(-1.0f, 0.0f));
    }
    if (input.GetKeyDown("V")) {
        weapons->AimOffset(glm::vec2(1.0f, 0.0f));
    }
}
