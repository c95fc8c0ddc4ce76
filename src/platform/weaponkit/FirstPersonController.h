#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class FirstPersonMotor;
class Node;
class WeaponHandler;

// The player's view and walk: turns the body (yaw) and the head (pitch) by the look input, hands
// the walk to the motor, and lays the aim sway and the recoil over the view.
class FirstPersonController : public Component {
  public:
    // Degrees of turn per unit of look input, before the scope's zoom factor.
    float sensitivity = 2.0f;
    float minPitch = -80.0f;
    float maxPitch = 80.0f;
    // The head (the view camera's node or its parent) pitches; this node yaws.
    Ref<Node> head;
    // Tells the zoom factor (found on this node when left empty).
    Ref<WeaponHandler> weapons;

    // 0..1 factor on the aim sway, eased toward by the kit. Set each frame by the input controller.
    float breathTarget = 1.0f;
    // Aim sway on (true) or off (false): holding breath turns it off.
    bool sway = true;
    // How fast the sway follows the breath target and the sway flag (per second).
    float breathEaseRate = 2.5f;
    // Degrees of wander at full sway (the current rifle's figure, set by the weapon handler).
    float swayAmount = 0.4f;
    // How fast recoil settles back (per second, exponential).
    float recoilRecovery = 5.0f;

    // Turns the view: x to the right, y upward, times the sensitivity and the zoom factor.
    void LookInput(glm::vec2 look);
    // Walks in the local frame; inputs longer than 1 are shortened to 1, the length is squared.
    void Walk(glm::vec3 direction);
    FirstPersonMotor* motor() const;

    // The view without sway and recoil (degrees; pitch up is positive).
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    void SetView(float yaw, float pitch);
    // The sway and recoil laid over the view now (degrees, x yaw, y pitch).
    glm::vec2 ViewOffset() const { return swayOffset_ + recoil_; }
    // How strong the sway is now, 0..1.
    float swayStrength() const { return swayLevel_ * breathLevel_; }
    void AddRecoil(float pitchDegrees, float yawDegrees);

    void OnFirstActive() override;
    void Update() override;

  private:
    float ZoomFactor();
    void EaseBreath(float seconds);
    void AdvanceSway(float seconds);
    void SettleRecoil(float seconds);
    void ApplyView();

    Ref<FirstPersonMotor> motor_;
    // Cleared when: the controller is built (from its node's facing); then follows the look.
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
    // Cleared when: the controller is built.
    float breathLevel_ = 1.0f;
    float swayLevel_ = 1.0f;
    double swayTime_ = 0.0;
    glm::vec2 swayOffset_{0.0f};
    glm::vec2 recoil_{0.0f};
};

}  // namespace engine
