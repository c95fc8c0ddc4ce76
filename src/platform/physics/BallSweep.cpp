#include "platform/physics/BallSweep.h"

#include <cmath>

namespace engine {

BallSweep::Outcome BallSweep::Against(const btCollisionObject& object, float radius, const btVector3& from,
                                      const btVector3& to, Contact& contact) {
    const btCollisionShape* shape = object.getCollisionShape();
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            return Box(*static_cast<const btBoxShape*>(shape), object.getWorldTransform(), radius, from, to,
                       contact);
        case SPHERE_SHAPE_PROXYTYPE:
            return Ball(static_cast<const btSphereShape*>(shape)->getRadius(),
                        object.getWorldTransform().getOrigin(), radius, from, to, contact);
        default:
            return Outcome::Undecided;
    }
}

// Bullet rounds a box's edges by its collision margin, and the ball rounds them further, so the
// swept shape is flat only over the face's core; the box grown by the ball's radius bounds it all.
BallSweep::Outcome BallSweep::Box(const btBoxShape& box, const btTransform& placement, float radius,
                                  const btVector3& from, const btVector3& to, Contact& contact) {
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btVector3 core = box.getHalfExtentsWithoutMargin();
    const btVector3 grown = half + btVector3(radius, radius, radius);
    const btVector3 start = placement.invXform(from);
    if (std::abs(start.x()) < grown.x() && std::abs(start.y()) < grown.y() &&
        std::abs(start.z()) < grown.z()) {
        return Outcome::Undecided;
    }
    const btVector3 end = placement.invXform(to);
    btScalar fraction = 1.0f;
    btVector3 crossed(0, 0, 0);
    if (!btRayAabb(start, end, -grown, grown, fraction, crossed)) {
        return Outcome::Miss;
    }
    if (crossed.isZero()) {
        return Outcome::Undecided;  // starting exactly on the grown surface
    }
    const btVector3 touch = start + (end - start) * fraction;
    const int face = crossed.closestAxis();
    for (int axis = 0; axis < 3; ++axis) {
        if (axis != face && std::abs(touch[axis]) > core[axis]) {
            return Outcome::Undecided;
        }
    }
    contact.fraction = fraction;
    // btRayAabb names the face by the way the ray crosses it; the surface faces the other way.
    contact.normal = placement.getBasis() * -crossed;
    contact.point = placement(touch) - contact.normal * radius;
    return Outcome::Hit;
}

BallSweep::Outcome BallSweep::Ball(float otherRadius, const btVector3& centre, float radius,
                                   const btVector3& from, const btVector3& to, Contact& contact) {
    const float reach = otherRadius + radius;
    const btVector3 offset = from - centre;
    const float c = offset.length2() - reach * reach;
    if (c <= 0.0f) {
        return Outcome::Undecided;
    }
    const btVector3 motion = to - from;
    const float a = motion.length2();
    const float b = offset.dot(motion);
    const float discriminant = b * b - a * c;
    if (a <= 0.0f || b >= 0.0f || discriminant < 0.0f) {
        return Outcome::Miss;
    }
    const float t = (-b - std::sqrt(discriminant)) / a;
    if (t > 1.0f) {
        return Outcome::Miss;
    }
    contact.fraction = t;
    contact.normal = (offset + motion * t) / reach;
    contact.point = centre + contact.normal * otherRadius;
    return Outcome::Hit;
}

}  // namespace engine
