/*
 * Builds the Bullet sphere for a ball collider and tests points against the ball, both from a
 * radius scaled by the largest axis: 0.5 at scale (1, 3, 2) gives 1.5.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

namespace engine {
namespace {
float ScaledRadius(float radius, glm::vec3 scale) {
    return radius * std::max(scale.x, std::max(scale.y, scale.z));
}
}  // namespace

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(glm::vec3 scale) const {
    // The floor keeps a zero or negative radius from reaching Bullet.
    return std::make_unique<btSphereShape>(std::max(ScaledRadius(radius_, scale), 1e-3f));
}

bool SphereCollider::ContainsLocal(glm::vec3 local, glm::vec3 scale) const {
    const float r = ScaledRadius(radius_, scale);
    return glm::dot(local, local) <= r * r;
}

}  // namespace engine
