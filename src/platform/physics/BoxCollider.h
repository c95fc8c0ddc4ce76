#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A box of `size` (full edge lengths, in the node's local units) around the collider's centre.
class BoxCollider : public Collider {
  public:
    explicit BoxCollider(glm::vec3 size = glm::vec3(1.0f)) : Collider(Kind::Box), size_(size) {}

    glm::vec3 size() const { return size_; }
    void SetSize(glm::vec3 size);

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;
    bool ContainsLocal(glm::vec3 local, glm::vec3 scale) const override;

  private:
    glm::vec3 size_;
};

}  // namespace engine
