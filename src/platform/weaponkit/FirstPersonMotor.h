#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class CharacterController;

// Walks and jumps the player's body. Moves through the physics character controller on its node
// (or, without one, steps around its post and hops in place) after every Update, so the frame's input is in.
class FirstPersonMotor : public Component {
  public:
    float walkSpeed = 3.5f;      // metres per second at full stick
    float jumpSpeed = 4.5f;      // metres per second upward at take-off
    float gravity = 15.0f;       // metres per second squared while airborne
    float acceleration = 12.0f;  // how fast walking follows the input (per second)
    // Without a physics body: how far (metres) the player may step away from the post; 0: no limit.
    float leash = 2.5f;

    // A jump is requested while set. Cleared when: the input controller sets it each frame.
    bool inputJump = false;
    // Scales walking speed; eased back toward 1 at (1 - multiplier) per second.
    float speedMultiplier = 1.0f;

    // This frame's walk, in the body's local frame (x right, z forward), already shaped.
    void SetMoveInput(glm::vec3 local) { moveInput_ = local; }
    glm::vec3 moveInput() const { return moveInput_; }
    glm::vec3 velocity() const { return velocity_; }
    bool grounded() const { return grounded_; }

    void OnFirstActive() override;
    void PostUpdate() override;

  private:
    void EaseSpeedMultiplier(float seconds);
    glm::vec3 Motion(float seconds);
    void MoveOnPost(glm::vec3 motion);

    Ref<CharacterController> body_;
    // Where the player was placed. Cleared when: the motor first becomes active.
    glm::vec3 post_{0.0f};
    // Cleared when: the input controller sets it each frame.
    glm::vec3 moveInput_{0.0f};
    // Cleared when: the motor is built; follows the walk, jumps and falls.
    glm::vec3 velocity_{0.0f};
    bool grounded_ = true;
};

}  // namespace engine
