#pragma once

#include <memory>

#include "platform/core/Component.h"

class btTypedConstraint;
class btRigidBody;

namespace engine {

class PhysicsWorld;

// A ball-and-socket joint with a cone limit between this node's body and the nearest body above it
// in the tree, pivoting at this node's origin (a ragdoll's shoulder, hip or neck). The two bodies
// no longer collide with each other.
class Joint : public Component {
  public:
    explicit Joint(float swingLimitDegrees = 60.0f, float twistLimitDegrees = 20.0f);
    ~Joint() override;

    float swingLimit;
    float twistLimit;

    bool connected() const { return constraint_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

    // ---- physics world side ----
    // Makes the constraint once both bodies are in the world (and remakes it if either was rebuilt).
    void Connect(PhysicsWorld& world);
    void Disconnect();
    bool Uses(const btRigidBody* body) const { return body && (body == self_ || body == other_); }

  private:
    // Cleared when: either body leaves the world, or the joint is disabled.
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btTypedConstraint> constraint_;
    btRigidBody* self_ = nullptr;
    btRigidBody* other_ = nullptr;
    bool registered_ = false;
};

}  // namespace engine
