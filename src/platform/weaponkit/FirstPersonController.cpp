/*
 * Turns look input into body yaw and head pitch, and passes walking on to the motor. The player's
 * own aim lives in yaw_ and pitch_, while sway and recoil are kept apart as offsets that only
 * ApplyView adds. Update eases the sway levels, then moves the sway that depends on them, settles
 * the recoil and redraws the view. OnStart has to record the starting rotation first, because each
 * later yaw is measured from it.
 */
#include "platform/weaponkit/FirstPersonController.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameClock.h"
#include "platform/core/Node.h"
#include "platform/weaponkit/FirstPersonMotor.h"
#include "platform/weaponkit/WeaponHandler.h"

namespace engine {
namespace {
// Covers a share of the gap each call: rate 2.5 over 0.02 s moves 5% of the way. The cap at 1
// makes a long frame land on the target instead of overshooting.
float Ease(float from, float to, float rate, float seconds) {
    return from + (to - from) * glm::min(1.0f, rate * seconds);
}
}  // namespace

void FirstPersonController::OnStart() {
    motor_ = Ref<FirstPersonMotor>(GetComponent<FirstPersonMotor>());
    if (!weapons) {
        weapons = Ref<WeaponHandler>(GetComponent<WeaponHandler>());
    }
    base_ = node().LocalRotation();
    yaw_ = 0.0f;
    if (Node* pivot = head.get()) {
        const glm::vec3 look = pivot->LocalRotation() * glm::vec3(0, 0, -1);
        // Only the upward part of the head's look is kept; ApplyView then drops any yaw or roll
        // the head had. The clamp stops a rounding error past 1 from making asin return NaN.
        pitch_ = glm::degrees(std::asin(glm::clamp(look.y, -1.0f, 1.0f)));
    }
    ApplyView();
}

FirstPersonMotor* FirstPersonController::motor() {
    if (!motor_) {
        motor_ = Ref<FirstPersonMotor>(GetComponent<FirstPersonMotor>());
    }
    return motor_.get();
}

float FirstPersonController::ZoomFactor() {
    // The handler may be added after this controller: look again while it is missing.
    if (!weapons) {
        weapons = Ref<WeaponHandler>(GetComponent<WeaponHandler>());
    }
    const WeaponHandler* handler = weapons.get();
    return handler ? handler->ZoomFactor() : 1.0f;
}

void FirstPersonController::LookInput(glm::vec2 look) {
    TurnInput(look * sensitivity);
}

void FirstPersonController::TurnInput(glm::vec2 degrees) {
    const glm::vec2 turn = degrees * ZoomFactor();
    // Wraps into -180..180, so endless turning loses no precision: 170 plus 20 becomes -170.
    yaw_ = std::remainder(yaw_ + turn.x, 360.0f);
    pitch_ = glm::clamp(pitch_ + turn.y, minPitch, maxPitch);
    ApplyView();
}

// Up to length 1 the result has the squared length: 0.5 becomes 0.25. Longer input is first cut to
// 1, so a diagonal is no faster.
void FirstPersonController::Walk(glm::vec3 direction) {
    const float length = glm::length(direction);
    if (length > 1.0f) {
        direction /= length;
    }
    // Squaring the length keeps small stick movements slow: fine steps to a better spot.
    const float shaped = glm::min(length, 1.0f);
    if (FirstPersonMotor* m = motor()) {
        m->SetMoveInput(direction * shaped);
    }
}

void FirstPersonController::SetView(float yaw, float pitch) {
    yaw_ = std::remainder(yaw, 360.0f);
    pitch_ = glm::clamp(pitch, minPitch, maxPitch);
    ApplyView();
}

// Rebuilt from the parent, base_ and yaw_ because the node's own rotation already contains sway
// and recoil. Pitch applies first, then yaw; yaw is negated since a positive turn about the y axis
// goes left.
glm::vec3 FirstPersonController::AimForward() const {
    const Node* parent = node().parent();
    const glm::quat body = (parent ? parent->Rotation() : glm::quat(1, 0, 0, 0)) * base_ *
                           glm::angleAxis(glm::radians(-yaw_), glm::vec3(0, 1, 0));
    return body * (glm::angleAxis(glm::radians(pitch_), glm::vec3(1, 0, 0)) * glm::vec3(0, 0, -1));
}

void FirstPersonController::AddRecoil(float pitchDegrees, float yawDegrees) {
    // The arguments come pitch first, but the offset stores yaw in x and pitch in y. Kicks add up
    // when shots follow closely.
    recoil_ += glm::vec2(yawDegrees, pitchDegrees);
    ApplyView();
}

void FirstPersonController::Update() {
    const float seconds = static_cast<float>(GameClock::frameTime);
    EaseBreath(seconds);
    AdvanceSway(seconds);
    SettleRecoil(seconds);
    ApplyView();
}

void FirstPersonController::EaseBreath(float seconds) {
    breathLevel_ = Ease(breathLevel_, glm::clamp(breathTarget, 0.0f, 1.0f), breathEaseRate, seconds);
    // The sway flag fades through its own level, so switching it does not make the view jump.
    swayLevel_ = Ease(swayLevel_, sway ? 1.0f : 0.0f, breathEaseRate, seconds);
}

void FirstPersonController::AdvanceSway(float seconds) {
    swayTime_ += seconds;
    const float t = static_cast<float>(swayTime_);
    // Unrelated slow waves, so the wander never settles into a loop the player could time.
    const glm::vec2 wander(
        std::sin(t * 0.83f) * 0.6f + std::sin(t * 2.11f + 1.3f) * 0.3f + std::sin(t * 4.7f + 0.4f) * 0.1f,
        std::sin(t * 1.17f + 0.7f) * 0.55f + std::sin(t * 0.41f + 2.0f) * 0.35f + std::sin(t * 3.9f) * 0.1f);
    swayOffset_ = wander * swayAmount * swayStrength();
}

void FirstPersonController::SettleRecoil(float seconds) {
    // The exponential settles alike at any frame rate: at the default rate about 37% is left after
    // 0.2 s.
    recoil_ *= std::exp(-recoilRecovery * seconds);
}

void FirstPersonController::ApplyView() {
    const glm::vec2 offset = ViewOffset();
    // Built from base_ afresh each time, so offsets never pile up in the node's rotation.
    node().SetLocalRotation(base_ * glm::angleAxis(glm::radians(-(yaw_ + offset.x)), glm::vec3(0, 1, 0)));
    if (Node* pivot = head.get()) {
        // Sway and recoil may pass the pitch limits by 5 degrees: at pitch 80 a kick of 8 shows as
        // 85.
        const float tilt = glm::clamp(pitch_ + offset.y, minPitch - 5.0f, maxPitch + 5.0f);
        pivot->SetLocalRotation(glm::angleAxis(glm::radians(tilt), glm::vec3(1, 0, 0)));
    }
}

}  // namespace engine
