#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// An upright capsule (along the node's local Y) of total `height`, caps included.
class CapsuleCollider : public Collider {
  public:
    CapsuleCollider(float radius = 0.5f, float height = 2.0f)
        : Collider(Kind::Capsule), radius_(radius), height_(height) {}

    float radius() const { return radius_; }
    float height() const { return height_; }
    void SetSize(float radius, float height);

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;
    bool ContainsLocal(glm::vec3 local, glm::vec3 scale) const override;

  private:
    float radius_;
    float height_;
};

}  // namespace engine
