#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

class Collider;

// Makes the collider on the same node a body. Static bodies never move; kinematic bodies follow
// their node's transform (path movers and animation move them) and push dynamic ones; dynamic bodies
// are moved by Bullet and write their placement back to the node after each physics step.
class RigidBody : public Component {
  public:
    enum class Type { Static, Kinematic, Dynamic };

    explicit RigidBody(Type type = Type::Dynamic, float mass = 1.0f) : type_(type), mass_(mass) {}

    Type type() const { return type_; }
    void SetType(Type type);
    bool isKinematic() const { return type_ == Type::Kinematic; }
    float mass() const { return mass_; }
    void SetMass(float mass);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    float drag = 0.0f;          // linear damping, per second
    float angularDrag = 0.05f;  // angular damping, per second

    // An instantaneous change of momentum at the centre of mass (dynamic bodies only).
    void AddImpulse(glm::vec3 impulse);
    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 angularVelocity() const;

    // The collider on the same node that this body moves, if any.
    Collider* collider() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void RebuildCollider();

    Type type_;
    float mass_;
    bool useGravity_ = true;
};

}  // namespace engine
