/*
 * Finds where a ray first enters one collision object, giving the distance and the outward world
 * normal. Against picks a direct formula for boxes, spheres and upright capsules, and leaves other
 * shapes to Bullet's own ray test. The direct tests report no hit when the ray starts inside the
 * shape. The direction must be a unit vector, since the sphere formula relies on it and distances
 * are measured along it. The outputs are written only on a hit.
 */
#include "platform/physics/RayTest.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool RayTest::Against(const btCollisionObject& object, const btVector3& origin, const btVector3& direction,
                      float maxDistance, float& distance, btVector3& normal) {
    const btCollisionShape* shape = object.getCollisionShape();
    const btTransform& placement = object.getWorldTransform();
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            return Box(*static_cast<const btBoxShape*>(shape), placement, origin, direction, maxDistance,
                       distance, normal);
        case SPHERE_SHAPE_PROXYTYPE:
            return Sphere(static_cast<const btSphereShape*>(shape)->getRadius(), placement.getOrigin(),
                          origin, direction, maxDistance, distance, normal);
        case CAPSULE_SHAPE_PROXYTYPE:
            // The capsule formula assumes an axis along local y; capsules along x or z fall
            // through to the general test.
            if (static_cast<const btCapsuleShape*>(shape)->getUpAxis() == 1) {
                return Capsule(*static_cast<const btCapsuleShape*>(shape), placement, origin, direction,
                               maxDistance, distance, normal);
            }
            break;
        default:
            break;
    }
    return General(object, origin, direction, maxDistance, distance, normal);
}

bool RayTest::Box(const btBoxShape& box, const btTransform& placement, const btVector3& origin,
                  const btVector3& direction, float maxDistance, float& distance, btVector3& normal) {
    const btVector3 half = box.getHalfExtentsWithMargin();
    // Working in the box's own frame turns a rotated box into an axis-aligned one.
    const btVector3 from = placement.invXform(origin);
    if (std::abs(from.x()) <= half.x() && std::abs(from.y()) <= half.y() && std::abs(from.z()) <= half.z()) {
        return false;
    }
    // The transposed basis is the inverse rotation, so it takes the world direction into the box's
    // frame.
    const btVector3 to = from + placement.getBasis().transpose() * direction * maxDistance;
    btScalar fraction = 1.0f;
    btVector3 localNormal(0, 0, 0);
    if (!btRayAabb(from, to, -half, half, fraction, localNormal)) {
        return false;
    }
    // The fraction is along the segment from `from` to `to`. For a half size of 1, a local start
    // at x = -5 heading along +x and a maxDistance of 10, the face at x = -1 is met at fraction
    // 0.4, so the distance is 4.
    distance = fraction * maxDistance;
    // btRayAabb names the face by the way the ray crosses it; the surface normal points back out.
    normal = placement.getBasis() * -localNormal;
    return true;
}

bool RayTest::Sphere(float radius, const btVector3& centre, const btVector3& origin,
                     const btVector3& direction, float maxDistance, float& distance, btVector3& normal) {
    const btVector3 offset = origin - centre;
    const float c = offset.length2() - radius * radius;
    // Zero or less means the origin is inside the sphere or on its surface.
    if (c <= 0.0f) {
        return false;
    }
    const float b = offset.dot(direction);
    const float discriminant = b * b - c;
    // A positive b means the ray is heading away from the centre; a negative discriminant means
    // its line misses the sphere.
    if (b > 0.0f || discriminant < 0.0f) {
        return false;
    }
    // The smaller root is the entry point. With radius 1 and an origin 5 units before the centre,
    // b = -5 and c = 24, so the discriminant is 1 and t = 4.
    const float t = -b - std::sqrt(discriminant);
    if (t < 0.0f || t > maxDistance) {
        return false;
    }
    distance = t;
    normal = (offset + direction * t) / radius;
    return true;
}

bool RayTest::Capsule(const btCapsuleShape& capsule, const btTransform& placement, const btVector3& origin,
                      const btVector3& direction, float maxDistance, float& distance, btVector3& normal) {
    const float r = capsule.getRadius();
    // Half the length of the straight part, without the round caps.
    const float h = capsule.getHalfHeight();
    const btVector3 from = placement.invXform(origin);
    const btVector3 dir = placement.getBasis().transpose() * direction;
    // The closest point on the capsule's inner segment; an origin within r of it is inside.
    const float nearestY = std::clamp(from.y(), -h, h);
    if ((from - btVector3(0, nearestY, 0)).length2() <= r * r) {
        return false;
    }
    float best = maxDistance;
    bool hit = false;
    btVector3 localNormal;
    // The side: an infinite upright cylinder, kept where it lies between the caps.
    const float a = dir.x() * dir.x() + dir.z() * dir.z();
    // A ray parallel to the axis cannot enter through the side, and dividing by a would fail.
    if (a > 1e-12f) {
        const float b = from.x() * dir.x() + from.z() * dir.z();
        const float c = from.x() * from.x() + from.z() * from.z() - r * r;
        const float discriminant = b * b - a * c;
        if (discriminant >= 0.0f) {
            // With r = 0.5, h = 1, a start at (3, 0, 0) and direction (-1, 0, 0), b = -3 and c =
            // 8.75, so t = 2.5 and the normal is (1, 0, 0).
            const float t = (-b - std::sqrt(discriminant)) / a;
            const float y = from.y() + dir.y() * t;
            if (t >= 0.0f && t <= best && y >= -h && y <= h) {
                best = t;
                hit = true;
                localNormal = btVector3(from.x() + dir.x() * t, 0, from.z() + dir.z() * t) / r;
            }
        }
    }
    // The two half-spheres.
    for (const float capY : {-h, h}) {
        float t;
        btVector3 n;
        // Passing `best` as the limit lets a cap win only if it is no farther than the hit so far.
        // The height check drops the half of each sphere that lies inside the capsule: with h = 1
        // and r = 0.5, a ray straight down from y = 5 meets the lower sphere at y = -0.5, which is
        // refused, and the upper one at y = 1.5, which is kept.
        if (Sphere(r, btVector3(0, capY, 0), from, dir, best, t, n) &&
            (capY > 0 ? from.y() + dir.y() * t >= h : from.y() + dir.y() * t <= -h)) {
            best = t;
            hit = true;
            localNormal = n;
        }
    }
    if (!hit) {
        return false;
    }
    distance = best;
    normal = placement.getBasis() * localNormal;
    return true;
}

bool RayTest::General(const btCollisionObject& object, const btVector3& origin, const btVector3& direction,
                      float maxDistance, float& distance, btVector3& normal) {
    btTransform from, to;
    from.setIdentity();
    to.setIdentity();
    from.setOrigin(origin);
    to.setOrigin(origin + direction * maxDistance);
    btCollisionWorld::ClosestRayResultCallback result(from.getOrigin(), to.getOrigin());
    // Tests this object alone, without going through the world's broadphase.
    btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&object),
                                    object.getCollisionShape(), object.getWorldTransform(), result);
    if (!result.hasHit()) {
        return false;
    }
    distance = result.m_closestHitFraction * maxDistance;
    normal = result.m_hitNormalWorld;
    return true;
}

}  // namespace engine
