#pragma once

#include <btBulletCollisionCommon.h>

namespace engine {

// Where a ball moving in a straight line first touches one collision object, in closed form for the
// cases a character meets every frame: a ball dropping onto the flat face of a box (the ground, a
// floor, a roof) and a ball meeting another ball. Anything else (a box's rounded edge or corner,
// other shapes, a ball already touching) is left Undecided for Bullet's convex cast. Bullet's GJK
// cast spends most of a crowd's frame on exactly these easy cases.
class BallSweep {
  public:
    enum class Outcome { Hit, Miss, Undecided };

    struct Contact {
        float fraction = 1.0f;  // of the way from `from` to `to`
        btVector3 normal;       // the surface's, pointing back at the ball
        btVector3 point;        // where the ball touches it
    };

    static Outcome Against(const btCollisionObject& object, float radius, const btVector3& from,
                           const btVector3& to, Contact& contact);

  private:
    static Outcome Box(const btBoxShape& box, const btTransform& placement, float radius,
                       const btVector3& from, const btVector3& to, Contact& contact);
    static Outcome Ball(float otherRadius, const btVector3& centre, float radius, const btVector3& from,
                        const btVector3& to, Contact& contact);
};

}  // namespace engine
