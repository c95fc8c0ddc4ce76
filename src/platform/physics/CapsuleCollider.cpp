/*
 * Derives one set of clamped capsule measures from the radius, total height and node scale, and
 * uses it for both the Bullet shape and the point test, so the two agree.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

namespace engine {
namespace {
struct Scaled {
    float radius;
    float halfSegment;  // half the length of the straight middle part
};
Scaled ScaledSize(float radius, float height, glm::vec3 scale) {
    const float r = std::max(radius * std::max(scale.x, scale.z), 1e-3f);
    // The height covers at least both caps, which keeps the middle part from going negative:
    // radius 0.5 and height 0.6 give h = 1 and halfSegment 0, a ball.
    const float h = std::max(height * scale.y, 2.0f * r);
    return Scaled{r, h * 0.5f - r};
}
}  // namespace

void CapsuleCollider::SetSize(float radius, float height) {
    radius_ = radius;
    height_ = height;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(glm::vec3 scale) const {
    const Scaled s = ScaledSize(radius_, height_, scale);
    return std::make_unique<btCapsuleShape>(s.radius, 2.0f * s.halfSegment);
}

bool CapsuleCollider::ContainsLocal(glm::vec3 local, glm::vec3 scale) const {
    const Scaled s = ScaledSize(radius_, height_, scale);
    const glm::vec3 nearest(0.0f, std::clamp(local.y, -s.halfSegment, s.halfSegment), 0.0f);
    const glm::vec3 d = local - nearest;
    return glm::dot(d, d) <= s.radius * s.radius;
}

}  // namespace engine
