#pragma once

#include <btBulletCollisionCommon.h>

namespace engine {

// Where a ray first enters one collision object, for the shapes our colliders make (box, sphere,
// upright capsule) in closed form, falling back to Bullet's general ray test for anything else.
// A ray that starts inside the shape does not hit it. `maxDistance` bounds the answer; the
// direction is a unit vector. Bullet's general test goes through its convex-cast machinery, which
// costs several times more per shape on the long rays a sniper fires.
class RayTest {
  public:
    static bool Against(const btCollisionObject& object, const btVector3& origin, const btVector3& direction,
                        float maxDistance, float& distance, btVector3& normal);

  private:
    static bool Box(const btBoxShape& box, const btTransform& placement, const btVector3& origin,
                    const btVector3& direction, float maxDistance, float& distance, btVector3& normal);
    static bool Sphere(float radius, const btVector3& centre, const btVector3& origin,
                       const btVector3& direction, float maxDistance, float& distance, btVector3& normal);
    static bool Capsule(const btCapsuleShape& capsule, const btTransform& placement, const btVector3& origin,
                        const btVector3& direction, float maxDistance, float& distance, btVector3& normal);
    static bool General(const btCollisionObject& object, const btVector3& origin, const btVector3& direction,
                        float maxDistance, float& distance, btVector3& normal);
};

}  // namespace engine
