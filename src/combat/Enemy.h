#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/animation/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/CharacterController.h"

// Makes a character wander: random target points and moods (run or stand), turning toward the
// target, moving with its character controller and falling under its own gravity.
class Enemy : public engine::Component {
  public:
    static constexpr float kGravity = -90.0f;

    float GravityMult = 1.0f;
    float Slip = 10.0f;
    // Cleared when: never; it keeps its value on landing until the next fall adds to it.
    float fallvelocity = 0.0f;
    glm::vec3 moveDirection{0.0f};
    engine::Ref<engine::Animation> AnimationObject;
    float Speed = 3.0f;
    float PatolDistance = 200.0f;
    float AiDelayMax = 10.0f;
    float AiDelayMin = 1.0f;
    std::vector<engine::AudioClipPtr> footstepSound;
    glm::vec3 targetPosition{0.0f};
    std::string RunPose = "Run";
    std::string IdlePose = "Idle";
    int state = 0;
    float timethink = 0.0f;
    engine::Ref<engine::CharacterController> characterController;
    float DistanceToGround = 0.1f;
    bool isGrounded = false;

    void OnFirstActive() override;
    void Update() override;

  private:
    void Decide(float dt);
    bool GroundCheck() const;
    glm::vec3 DirectionToTarget() const;
    void FaceTarget(glm::vec3 direction, float dt);
    void RunOrStand(glm::vec3 direction, float dt);
    void MoveAndFall(float dt);

    // The first collider on the enemy's node, asked for every frame by the ground check. Cleared
    // when: its collider is destroyed (the ref reads empty and the node is searched again).
    mutable engine::Ref<engine::Collider> collider_;
};
