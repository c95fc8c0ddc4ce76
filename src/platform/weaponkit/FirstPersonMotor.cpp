/*
 * Turns the stored walk input and jump flag into a velocity, then into one displacement per frame.
 * PostUpdate eases the speed multiplier, computes the motion, and hands it to the physics body or,
 * when none is in the world, to a simple floor at the starting position. Either branch sets the
 * grounded flag that the next frame's jump and gravity depend on.
 */
#include "platform/weaponkit/FirstPersonMotor.h"

#include "platform/core/GameClock.h"
#include "platform/core/Node.h"
#include "platform/physics/CharacterController.h"

namespace engine {
namespace {
// Keeps the capsule pressed onto the ground so walking down a slope does not start a fall.
constexpr float kGroundStick = -1.0f;
}  // namespace

void FirstPersonMotor::OnFirstActive() {
    body_ = Ref<CharacterController>(GetComponent<CharacterController>());
    post_ = node().Position();
}

void FirstPersonMotor::PostUpdate() {
    const float seconds = static_cast<float>(GameClock::frameTime);
    if (seconds <= 0.0f) {
        return;
    }
    EaseSpeedMultiplier(seconds);
    const glm::vec3 motion = Motion(seconds);
    if (CharacterController* body = body_.get(); body && body->inWorld()) {
        body->Move(motion);
        grounded_ = body->isGrounded();
        // Only downward speed is reset, so a take-off survives even if the body still reports
        // ground contact.
        if (grounded_ && velocity_.y < 0.0f) {
            velocity_.y = kGroundStick;
        }
    } else {
        MoveOnPost(motion);
    }
}

void FirstPersonMotor::MoveOnPost(glm::vec3 motion) {
    // Without a body the player stands on the post's floor: steps around it and hops, never falls.
    glm::vec3 at = node().Position() + motion;
    if (leash > 0.0f) {
        glm::vec2 away(at.x - post_.x, at.z - post_.z);
        if (const float d = glm::length(away); d > leash) {
            // Scales the offset back onto the circle: with a leash of 2.5, (3, 4) has length 5 and
            // becomes (1.5, 2). Here away.y holds the z offset.
            away *= leash / d;
            at.x = post_.x + away.x;
            at.z = post_.z + away.y;
        }
    }
    grounded_ = at.y <= post_.y;
    if (grounded_) {
        at.y = post_.y;
        velocity_.y = 0.0f;
    }
    node().SetPosition(at);
}

void FirstPersonMotor::EaseSpeedMultiplier(float seconds) {
    speedMultiplier += (1.0f - speedMultiplier) * glm::min(seconds, 1.0f);
}

glm::vec3 FirstPersonMotor::Motion(float seconds) {
    glm::vec3 forward = node().Forward();
    forward.y = 0.0f;
    // A forward that points straight up or down flattens to almost nothing and cannot be
    // normalized, so a fixed direction stands in.
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0, 0, -1);
    const glm::vec3 right(-forward.z, 0.0f, forward.x);
    const glm::vec3 wanted = (right * moveInput_.x + forward * moveInput_.z) * walkSpeed * speedMultiplier;
    const float follow = glm::min(1.0f, acceleration * seconds);
    velocity_.x += (wanted.x - velocity_.x) * follow;
    velocity_.z += (wanted.z - velocity_.z) * follow;
    if (grounded_ && inputJump) {
        velocity_.y = jumpSpeed;
        grounded_ = false;
    } else if (!grounded_) {
        velocity_.y -= gravity * seconds;
    }
    return velocity_ * seconds;
}

}  // namespace engine
