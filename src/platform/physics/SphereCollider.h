#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A ball around the collider's centre; the radius grows with the node's largest scale axis.
class SphereCollider : public Collider {
  public:
    explicit SphereCollider(float radius = 0.5f) : Collider(Kind::Sphere), radius_(radius) {}

    float radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;
    bool ContainsLocal(glm::vec3 local, glm::vec3 scale) const override;

  private:
    float radius_;
};

}  // namespace engine
