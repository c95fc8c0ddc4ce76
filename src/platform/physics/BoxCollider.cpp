#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

namespace engine {

void BoxCollider::SetSize(glm::vec3 size) {
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(glm::vec3 scale) const {
    const glm::vec3 half = glm::max(size_ * scale * 0.5f, glm::vec3(1e-3f));
    auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Thin boxes need a margin smaller than their half size, or Bullet rounds them up.
    shape->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
    return shape;
}

bool BoxCollider::ContainsLocal(glm::vec3 local, glm::vec3 scale) const {
    const glm::vec3 half = size_ * scale * 0.5f;
    return glm::all(glm::lessThanEqual(glm::abs(local), half));
}

}  // namespace engine
