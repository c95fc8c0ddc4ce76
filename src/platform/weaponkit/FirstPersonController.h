#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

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
    // Turns the view by an angle in degrees (x to the right, y upward) times the zoom factor only:
    // a turn of the device itself, which the view follows one degree for one at no zoom.
    void TurnInput(glm::vec2 degrees);
    // Walks in the local frame; inputs longer than 1 are shortened to 1, the length is squared.
    void Walk(glm::vec3 direction);
    FirstPersonMotor* motor();

    // The view without sway and recoil (degrees; pitch up is positive). Yaw counts from the way the
    // body faced when it was placed.
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    void SetView(float yaw, float pitch);
    // Where the view points in the world without sway and recoil (the screen centre at rest).
    glm::vec3 AimForward() const;
    // The sway and recoil laid over the view now (degrees, x yaw, y pitch).
    glm::vec2 ViewOffset() const { return swayOffset_ + recoil_; }
    // How strong the sway is now, 0..1.
    float swayStrength() const { return swayLevel_ * breathLevel_; }
    void AddRecoil(float pitchDegrees, float yawDegrees);

    // Takes the body's placement and the head's tilt as the view to start from.
    void OnStart() override;
    void Update() override;

  private:
    float ZoomFactor();
    void EaseBreath(float seconds);
    void AdvanceSway(float seconds);
    void SettleRecoil(float seconds);
    void ApplyView();

    Ref<FirstPersonMotor> motor_;
    // The body's placement under its parent when it first became active; the yaw turns from it.
    glm::quat base_{1.0f, 0.0f, 0.0f, 0.0f};
    // Cleared when: the controller is built (from the head's tilt); then follows the look.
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
