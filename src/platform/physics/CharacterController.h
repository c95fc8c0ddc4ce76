#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/physics/CapsuleCollider.h"

namespace engine {

// Moves a character by the vector it is given, sliding along what it hits (Bullet convex sweeps:
// collide and slide), stepping onto obstacles up to `stepOffset` high and reporting ground contact.
// Gravity is the caller's business. The capsule sits on the layer rays ignore by default, so shots
// reach the body parts inside it; its own node's subtree never blocks it.
class CharacterController : public CapsuleCollider {
  public:
    enum CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };

    CharacterController(float radius = 0.4f, float height = 1.8f);

    // Moves by `motion` (world units, this frame) and returns what the capsule touched.
    uint32_t Move(glm::vec3 motion);

    // Whether the last Move touched walkable ground below.
    bool isGrounded() const { return (flags_ & Below) != 0; }
    uint32_t collisionFlags() const { return flags_; }
    // The actual displacement of the last Move divided by the frame time.
    glm::vec3 velocity() const { return velocity_; }

    float stepOffset = 0.35f;               // highest step climbed without jumping
    float slopeLimit = 50.0f;               // degrees; steeper surfaces are walls
    float skinWidth = 0.02f;                // gap kept to surfaces, so sweeps never start in contact
    uint32_t collisionMask = Layers::kAll;  // layers that block the capsule

    struct Nearby;

  private:
    glm::vec3 CapsuleCentre() const;
    void GatherNearby(glm::vec3 at, glm::vec3 motion, Nearby& nearby) const;
    struct Sweep;
    Sweep Cast(glm::vec3 from, glm::vec3 to);
    glm::vec3 StepUp(glm::vec3 at, float height);
    glm::vec3 SlideHorizontally(glm::vec3 at, glm::vec3 motion);
    glm::vec3 MoveVertically(glm::vec3 at, float distance);
    glm::vec3 RecoverFromPenetration(glm::vec3 at);
    bool Walkable(glm::vec3 normal) const;

    // Cleared when: the next Move.
    uint32_t flags_ = None;
    glm::vec3 velocity_{0.0f};
    // Set for the length of one Move (cleared when: the Move returns).
    const Nearby* nearby_ = nullptr;
    // Cleared when: the next Move has pushed the capsule out of whatever it overlapped.
    bool mayPenetrate_ = true;
};

}  // namespace engine
