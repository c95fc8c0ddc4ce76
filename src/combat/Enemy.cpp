/*
 * Drives a wandering character one frame at a time. Update may pick a new target and mood, tests
 * the ground, then turns, sets the sideways movement and moves. The steps share targetPosition,
 * state, moveDirection and fallvelocity, so their order matters. Without a character controller it
 * still turns and animates but does not move.
 */
#include "combat/Enemy.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameClock.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

void Enemy::OnFirstActive() {
    if (!AnimationObject) {
        AnimationObject = engine::Ref<engine::Animation>(GetComponent<engine::Animation>());
    }
    characterController =
        engine::Ref<engine::CharacterController>(GetComponent<engine::CharacterController>());
    if (engine::Animation* animation = AnimationObject.get()) {
        animation->Queue(IdlePose);
    }
}

void Enemy::Update() {
    const float dt = static_cast<float>(engine::GameClock::frameTime);
    Decide(dt);
    isGrounded = GroundCheck();
    // Decide sets the target's height to 0, so it is levelled here before the direction is taken;
    // otherwise the character would tilt up or down toward it.
    targetPosition.y = node().Position().y;
    const glm::vec3 direction = DirectionToTarget();
    FaceTarget(direction, dt);
    RunOrStand(direction, dt);
    MoveAndFall(dt);
}

void Enemy::Decide(float dt) {
    // The timer starts at 0, so the first frame already decides. Targets lie around the world's
    // origin, not the character: with 200, each of x and z falls between -200 and 200. State
    // becomes 0 (run) or 1 (stand).
    if (timethink <= 0.0f) {
        const float a = engine::Random::Range(-PatolDistance, PatolDistance);
        const float b = engine::Random::Range(-PatolDistance, PatolDistance);
        targetPosition = glm::vec3(a, 0.0f, b);
        timethink = engine::Random::Range(AiDelayMin, AiDelayMax);
        state = engine::Random::Range(0, 2);
    } else {
        timethink -= dt;
    }
}

bool Enemy::GroundCheck() const {
    engine::Collider* collider = collider_.get();
    if (!collider) {
        collider = GetComponent<engine::Collider>();
        collider_ = collider;
    }
    // Comes before the controller is asked, so a character with no collider counts as airborne
    // whatever its controller says.
    if (!collider) {
        return false;
    }
    if (characterController && characterController->isGrounded()) {
        return true;
    }
    // The character's own body parts sit around the centre; they are not ground.
    engine::RaycastHit hit;
    return engine::PhysicsWorld::Get().RaycastExcluding(node(), collider->bounds().center,
                                                        glm::vec3(0, -1, 0), hit, DistanceToGround + 0.1f);
}

glm::vec3 Enemy::DirectionToTarget() const {
    const glm::vec3 offset = targetPosition - node().Position();
    const float length = glm::length(offset);
    // On the target the length is near 0, and dividing by it would give no usable direction.
    return length > 1e-6f ? offset / length : glm::vec3(0.0f);
}

void Enemy::FaceTarget(glm::vec3 direction, float dt) {
    if (direction == glm::vec3(0.0f)) {
        return;  // standing on the target: no way to look
    }
    const glm::quat look = glm::quatLookAtRH(direction, glm::vec3(0, 1, 0));
    const glm::quat from = node().Rotation();
    // A quaternion and its negative are the same turn; flipping the sign makes the blend take the
    // shorter way round.
    const glm::quat to = glm::dot(from, look) < 0.0f ? -look : look;
    // A 0.02 s frame covers a tenth of the turn; from 0.2 s on, the cap stops it overshooting.
    const float t = std::min(1.0f, dt * 5.0f);
    node().SetRotation(glm::normalize(from * (1.0f - t) + to * t));
}

void Enemy::RunOrStand(glm::vec3 direction, float dt) {
    engine::Animation* animation = AnimationObject.get();
    if (state == 0) {
        if (animation) {
            animation->CrossFade(RunPose, 0.3f);
        }
        moveDirection = glm::mix(moveDirection, direction, std::min(1.0f, dt * Slip));
    } else if (state == 1) {
        if (animation) {
            animation->CrossFade(IdlePose, 0.3f);
        }
        moveDirection = glm::vec3(0.0f);
    }
}

void Enemy::MoveAndFall(float dt) {
    // Replaces whatever height the run blend left. Speed scales the fall too: a fallvelocity of
    // -1.8 at Speed 3 over 0.02 s moves -0.108.
    moveDirection.y = fallvelocity;
    const glm::vec3 motion = moveDirection * Speed * dt;
    if (engine::CharacterController* controller = characterController.get()) {
        controller->Move(motion);
    }
    if (!isGrounded) {
        // Added after the move, so it first shows next frame. At the default multiplier, 0.02 s
        // adds -1.8.
        fallvelocity += GravityMult * kGravity * dt;
    }
}
