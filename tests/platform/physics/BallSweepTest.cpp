/*
 * Tests a closed-form sweep of a ball against boxes and balls, which answers hit, miss or
 * undecided. One test checks hand-computed cases, including some where it has to decline. The
 * other compares it with Bullet's own convex cast over thousands of random sweeps and skips those
 * left undecided. Both place a shape in a collision object, run the sweep, and compare the
 * fraction along the path and the contact normal.
 */
#include <cmath>
#include <memory>
#include <random>

#include <BulletCollision/NarrowPhaseCollision/btGjkConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include "platform/physics/BallSweep.h"

using engine::BallSweep;

namespace {

// The collision object keeps a raw pointer to the shape. Members are destroyed in reverse order,
// so with shape declared first it outlives the object that points to it.
struct Placed {
    std::unique_ptr<btConvexShape> shape;
    btCollisionObject object;
};

std::unique_ptr<Placed> Place(std::unique_ptr<btConvexShape> shape, const btTransform& placement) {
    auto placed = std::make_unique<Placed>();
    placed->shape = std::move(shape);
    placed->object.setCollisionShape(placed->shape.get());
    placed->object.setWorldTransform(placement);
    return placed;
}

btTransform At(btVector3 origin, btQuaternion rotation = btQuaternion::getIdentity()) {
    return btTransform(rotation, origin);
}

// What Bullet's own linear cast says, as the reference the closed forms must agree with.
bool BulletCast(const Placed& other, float radius, const btVector3& from, const btVector3& to,
                float& fraction, btVector3& normal) {
    btSphereShape ball(radius);
    btVoronoiSimplexSolver simplex;
    btGjkConvexCast cast(&ball, other.shape.get(), &simplex);
    btConvexCast::CastResult hit;
    // With no penetration allowed, the cast reports first touch, which is what the closed form
    // computes.
    hit.m_allowedPenetration = 0.0f;
    const btTransform& placement = other.object.getWorldTransform();
    // The other shape gets the same transform for start and end, so only the ball moves. On a
    // miss, fraction and normal keep the values the caller gave them.
    if (!cast.calcTimeOfImpact(At(from), At(to), placement, placement, hit)) {
        return false;
    }
    fraction = hit.m_fraction;
    normal = hit.m_normal.normalized();
    return true;
}

TEST(BallSweepTest, DecidesTheEasyCasesAndLeavesEdgesToBullet) {
    // The half height of 0.5 around y = -0.5 puts the top at y = 0. A ball of radius 0.3 touches
    // when its centre is at 0.3, so falling from 1 to -1 hits at 0.7 / 2 = 0.35. At x = 50.1 the
    // centre is past the flat top, which ends at 50, but still within the radius of its edge.
    const auto ground = Place(std::make_unique<btBoxShape>(btVector3(50, 0.5f, 50)), At({0, -0.5f, 0}));
    // The radii add up to 0.8. Dropping from y = 2 to 0 therefore touches at 1.2 / 2 = 0.6, and
    // passing at a distance of 1.0 misses.
    const auto ball = Place(std::make_unique<btSphereShape>(0.5f), At({0, 0, 0}));
    // fraction and normal are compared for hits only; other rows carry fillers. other is a
    // reference, so the placed objects must outlive the table.
    struct Case {
        const char* what;
        const Placed& other;
        btVector3 from, to;
        BallSweep::Outcome outcome;
        float fraction;
        btVector3 normal;
    } cases[] = {
        {"dropping onto the ground",
         *ground,
         {3, 1.0f, 2},
         {3, -1.0f, 2},
         BallSweep::Outcome::Hit,
         0.35f,
         {0, 1, 0}},
        {"hovering above the ground", *ground, {3, 2.0f, 2}, {3, 1.5f, 2}, BallSweep::Outcome::Miss, 1, {}},
        {"rising away from the ground", *ground, {3, 1.0f, 2}, {3, 2.0f, 2}, BallSweep::Outcome::Miss, 1, {}},
        {"over the ground's rounded edge",
         *ground,
         {50.1f, 1, 0},
         {50.1f, -1, 0},
         BallSweep::Outcome::Undecided,
         1,
         {}},
        {"already touching the ground",
         *ground,
         {3, 0.2f, 2},
         {3, -1, 2},
         BallSweep::Outcome::Undecided,
         1,
         {}},
        {"dropping onto a ball", *ball, {0, 2.0f, 0}, {0, 0, 0}, BallSweep::Outcome::Hit, 0.6f, {0, 1, 0}},
        {"passing beside a ball", *ball, {1.0f, 2, 0}, {1.0f, -2, 0}, BallSweep::Outcome::Miss, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BallSweep::Contact contact;
        ASSERT_EQ(BallSweep::Against(c.other.object, 0.3f, c.from, c.to, contact), c.outcome);
        if (c.outcome == BallSweep::Outcome::Hit) {
            EXPECT_NEAR(contact.fraction, c.fraction, 1e-4f);
            EXPECT_NEAR((contact.normal - c.normal).length(), 0.0f, 1e-4f);
            const btVector3 centre = c.from + (c.to - c.from) * contact.fraction;
            // At contact the touching point lies on the ball's surface, one radius from its
            // centre.
            EXPECT_NEAR(contact.point.distance(centre), 0.3f, 1e-4f);
        }
    }
}

// Random boxes (turned any way) and balls, random sweeps: wherever the closed form decides, it
// must say what Bullet's cast says.
TEST(BallSweepTest, AgreesWithBulletsCastWhereverItDecides) {
    // The fixed seed makes a failing case number repeatable with the same build.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    auto vector = [&](float scale) { return btVector3(unit(random), unit(random), unit(random)) * scale; };
    int decided = 0;
    int hits = 0;
    for (int i = 0; i < 4000; ++i) {
        const btQuaternion turn(vector(1).normalized(), unit(random) * SIMD_PI);
        const bool isBox = i % 2 == 0;
        std::unique_ptr<btConvexShape> shape;
        if (isBox) {
            // Half extents run from 0.2 to 2.2, so a box never becomes flat.
            shape = std::make_unique<btBoxShape>(vector(2).absolute() + btVector3(0.2f, 0.2f, 0.2f));
        } else {
            shape = std::make_unique<btSphereShape>(0.2f + std::abs(unit(random)));
        }
        const auto other = Place(std::move(shape), At(vector(1), turn));
        const float radius = 0.1f + std::abs(unit(random)) * 0.5f;
        // For an aimed sweep, a start of (5, 0, 0) with both small random vectors at zero ends at
        // (-1, 0, 0), passing through the middle of the region where the objects are placed.
        const btVector3 from = vector(5);
        // Mostly aimed near the object, so many sweeps meet it.
        const btVector3 to = i % 3 == 0 ? from + vector(6) : vector(1.5f) - (from - vector(1.5f)) * 0.2f;

        BallSweep::Contact contact;
        const BallSweep::Outcome outcome = BallSweep::Against(other->object, radius, from, to, contact);
        if (outcome == BallSweep::Outcome::Undecided) {
            continue;
        }
        ++decided;
        float fraction = 1.0f;
        btVector3 normal(0.0f, 0.0f, 0.0f);
        const bool bulletHit = BulletCast(*other, radius, from, to, fraction, normal);
        SCOPED_TRACE(testing::Message() << "case " << i << (isBox ? " box" : " ball"));
        ASSERT_EQ(outcome == BallSweep::Outcome::Hit, bulletHit && fraction <= 1.0f);
        if (bulletHit) {
            ++hits;
            // The tolerance is wider than for the hand-computed cases because Bullet's cast
            // approaches the contact in iterations.
            EXPECT_NEAR(contact.fraction, fraction, 2e-3f);
            EXPECT_GT(contact.normal.dot(normal), 0.999f);
        }
    }
    // Undecided sweeps are skipped, so without these two minimums a sweep that declined everything
    // would pass.
    EXPECT_GT(decided, 1000) << "too few sweeps decided in closed form to compare";
    EXPECT_GT(hits, 200) << "too few decided sweeps meet the object";
}

}  // namespace
