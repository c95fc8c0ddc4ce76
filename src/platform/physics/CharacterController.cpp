#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btGjkConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/GameClock.h"
#include "platform/core/Node.h"
#include "platform/physics/BallSweep.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {
constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-5f;

bool IsWithin(const Node* node, const Node* root) {
    for (; node; node = node->parent()) {
        if (node == root) {
            return true;
        }
    }
    return false;
}

// Whether another object can block the capsule at all: not our own subtree, not a trigger, on a
// layer the capsule collides with.
bool CanBlock(const btBroadphaseProxy* proxy, const Collider* self, uint32_t mask) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* other = static_cast<const Collider*>(object->getUserPointer());
    if (!other || other == self || other->isTrigger() || (mask & Layers::Mask(other->layer())) == 0) {
        return false;
    }
    return !IsWithin(&other->node(), &self->node());
}

// The nearest blocking surface of a sweep, skipping what cannot block and surfaces we are moving
// away from (so a capsule resting against a wall can leave it).
struct BlockingSweep : btCollisionWorld::ClosestConvexResultCallback {
    BlockingSweep(const btVector3& from, const btVector3& to, const Collider* self, uint32_t mask,
                  const btVector3& startMin, const btVector3& startMax)
        : ClosestConvexResultCallback(from, to), self(self), mask(mask), direction((to - from).normalized()) {
        nearest = 0.0f;
        for (int i = 0; i < 3; ++i) {
            nearest += std::min(direction[i] * startMin[i], direction[i] * startMax[i]);
        }
    }
    // Wholly behind the capsule's start along the motion: it cannot be reached, so skip the
    // expensive cast (the ground under a capsule stepping up, say).
    bool Behind(const btBroadphaseProxy* proxy) const {
        float farthest = 0.0f;
        for (int i = 0; i < 3; ++i) {
            farthest += std::max(direction[i] * proxy->m_aabbMin[i], direction[i] * proxy->m_aabbMax[i]);
        }
        return farthest < nearest - 1e-4f;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !Behind(proxy) && CanBlock(proxy, self, mask);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.dot(direction) > -1e-3f) {  // moving away from it, or along it
            return 1.0f;
        }
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const Collider* self;
    uint32_t mask;
    btVector3 direction;
    float nearest;
};

// The broadphase's candidates for a straight sweep, each cast with Bullet's linear GJK cast: the
// capsule never turns while it sweeps, so the general (turning) cast Bullet's world query uses
// would spend its time on rotation that is always zero.
struct CandidateList : btBroadphaseAabbCallback {
    explicit CandidateList(const BlockingSweep& filter) : filter(filter) {}
    bool process(const btBroadphaseProxy* proxy) override {
        if (filter.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) {
            Add(proxy);
        }
        return true;
    }
    void Add(const btBroadphaseProxy* proxy) {
        if (count < kMaxCandidates) {
            objects[count++] = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        }
    }
    static constexpr int kMaxCandidates = 64;
    const BlockingSweep& filter;
    const btCollisionObject* objects[kMaxCandidates];
    int count = 0;
};

}  // namespace

// What might block the capsule anywhere in one Move, found with one broadphase query over the
// whole region the Move can sweep, so its several sweeps need not each walk the broadphase.
struct CharacterController::Nearby : btBroadphaseAabbCallback {
    Nearby(const Collider* self, uint32_t mask) : self(self), mask(mask) {}
    bool process(const btBroadphaseProxy* proxy) override {
        if (CanBlock(proxy, self, mask)) {
            if (count == kMax) {
                overflowed = true;
            } else {
                proxies[count++] = proxy;
            }
        }
        return true;
    }
    bool Covers(const btVector3& lo, const btVector3& hi) const {
        return !overflowed && lo.x() >= min.x() && lo.y() >= min.y() && lo.z() >= min.z() &&
               hi.x() <= max.x() && hi.y() <= max.y() && hi.z() <= max.z();
    }
    static constexpr int kMax = 64;
    const Collider* self;
    uint32_t mask;
    btVector3 min, max;
    const btBroadphaseProxy* proxies[kMax];
    int count = 0;
    bool overflowed = false;
};

namespace {

void SweepCandidates(const btConvexShape& shape, const btTransform& start, const btTransform& end,
                     const btVector3& startMin, const btVector3& startMax, BlockingSweep& result,
                     const CharacterController::Nearby* nearby) {
    btVector3 endMin, endMax;
    shape.getAabb(end, endMin, endMax);
    btVector3 lo = startMin, hi = startMax;
    lo.setMin(endMin);
    hi.setMax(endMax);
    CandidateList candidates(result);
    if (nearby && nearby->Covers(lo, hi)) {
        for (int i = 0; i < nearby->count; ++i) {
            const btBroadphaseProxy* proxy = nearby->proxies[i];
            // Gathered only if it can block, so just the geometry is left to check.
            if (TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax) && !result.Behind(proxy)) {
                candidates.Add(proxy);
            }
        }
    } else {
        PhysicsWorld::Get().bullet().getBroadphase()->aabbTest(lo, hi, candidates);
    }
    for (int i = 0; i < candidates.count; ++i) {
        const btCollisionObject* object = candidates.objects[i];
        const btCollisionShape* other = object->getCollisionShape();
        if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            BallSweep::Contact contact;
            const float radius = static_cast<const btSphereShape&>(shape).getRadius();
            const auto outcome =
                BallSweep::Against(*object, radius, start.getOrigin(), end.getOrigin(), contact);
            if (outcome == BallSweep::Outcome::Hit && contact.fraction < result.m_closestHitFraction) {
                btCollisionWorld::LocalConvexResult local(object, nullptr, contact.normal, contact.point,
                                                          contact.fraction);
                result.addSingleResult(local, true);
            }
            if (outcome != BallSweep::Outcome::Undecided) {
                continue;
            }
        }
        if (!other->isConvex()) {
            btCollisionWorld::objectQuerySingle(&shape, start, end, const_cast<btCollisionObject*>(object),
                                                other, object->getWorldTransform(), result, 0.0f);
            continue;
        }
        btVoronoiSimplexSolver simplex;
        btGjkConvexCast cast(&shape, static_cast<const btConvexShape*>(other), &simplex);
        btConvexCast::CastResult hit;
        hit.m_fraction = result.m_closestHitFraction;
        hit.m_allowedPenetration = 0.0f;
        const btTransform& placement = object->getWorldTransform();
        if (cast.calcTimeOfImpact(start, end, placement, placement, hit) && hit.m_normal.length2() > 1e-4f &&
            hit.m_fraction < result.m_closestHitFraction) {
            hit.m_normal.normalize();
            btCollisionWorld::LocalConvexResult local(object, nullptr, hit.m_normal, hit.m_hitPoint,
                                                      hit.m_fraction);
            result.addSingleResult(local, true);
        }
    }
}

struct Penetrations : btCollisionWorld::ContactResultCallback {
    Penetrations(const Collider* self, uint32_t mask) : self(self), mask(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* other = static_cast<const Collider*>(object->getUserPointer());
        if (!other || other == self || other->isTrigger() || (mask & Layers::Mask(other->layer())) == 0) {
            return false;
        }
        return !IsWithin(&other->node(), &self->node());
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float depth = point.getDistance();
        if (depth < 0.0f) {
            // The normal points from the other object toward the first one.
            const bool selfIsA = a->getCollisionObject()->getUserPointer() == self;
            const glm::vec3 normal = ToGlm(point.m_normalWorldOnB) * (selfIsA ? 1.0f : -1.0f);
            push += normal * -depth;
            deepest = std::max(deepest, -depth);
        }
        return 0.0f;
    }
    const Collider* self;
    uint32_t mask;
    glm::vec3 push{0.0f};
    float deepest = 0.0f;
};
}  // namespace

struct CharacterController::Sweep {
    bool hit = false;
    float fraction = 1.0f;
    glm::vec3 normal{0.0f};
};

CharacterController::CharacterController(float radius, float height) : CapsuleCollider(radius, height) {
    movesItself_ = true;
    SetLayer(Layers::kIgnoreRaycast);
    SetCenter(glm::vec3(0.0f, height * 0.5f, 0.0f));
}

glm::vec3 CharacterController::CapsuleCentre() const {
    return node().TransformPoint(center());
}

bool CharacterController::Walkable(glm::vec3 normal) const {
    return normal.y >= std::cos(glm::radians(slopeLimit)) - 1e-4f;
}

CharacterController::Sweep CharacterController::Cast(glm::vec3 from, glm::vec3 to) {
    Sweep sweep;
    if (!collisionObject() || glm::distance(from, to) < kTiny) {
        return sweep;
    }
    const auto* capsule = static_cast<const btCapsuleShape*>(collisionObject()->getCollisionShape());
    // Straight up or down, only the end cap leads: anything the capsule could reach is met by that
    // half-sphere first, and a ball is far cheaper to sweep than the whole capsule.
    const float vertical = to.y - from.y;
    const bool upOrDown = std::abs(to.x - from.x) < kTiny && std::abs(to.z - from.z) < kTiny;
    btSphereShape cap(capsule->getRadius());
    const btConvexShape* shape = capsule;
    glm::vec3 offset(0.0f);
    if (upOrDown) {
        shape = &cap;
        offset.y = vertical > 0.0f ? capsule->getHalfHeight() : -capsule->getHalfHeight();
    }
    btTransform start, end;
    start.setIdentity();
    end.setIdentity();
    start.setOrigin(ToBt(from + offset));
    end.setOrigin(ToBt(to + offset));
    btVector3 startMin, startMax;
    shape->getAabb(start, startMin, startMax);
    BlockingSweep result(start.getOrigin(), end.getOrigin(), this, collisionMask, startMin, startMax);
    SweepCandidates(*shape, start, end, startMin, startMax, result, nearby_);
    if (result.hasHit()) {
        // Touching at the very start: something moved into us, so push out before the next move.
        mayPenetrate_ = mayPenetrate_ || result.m_closestHitFraction <= 0.0f;
        sweep.hit = true;
        sweep.fraction = result.m_closestHitFraction;
        sweep.normal = glm::normalize(ToGlm(result.m_hitNormalWorld));
    }
    return sweep;
}

uint32_t CharacterController::Move(glm::vec3 motion) {
    flags_ = None;
    if (!inWorld()) {
        node().SetPosition(node().Position() + motion);
        return flags_;
    }
    // Only the capsule itself is brought up to date: the rest of the world was synced at the last
    // physics step or query, and re-syncing everything for every character would cost more than
    // the sweeps.
    SyncFromNode();
    const glm::vec3 start = CapsuleCentre();
    glm::vec3 at = start;
    if (mayPenetrate_) {
        at = RecoverFromPenetration(start);
        mayPenetrate_ = false;
    }

    const glm::vec3 horizontal(motion.x, 0.0f, motion.z);
    Nearby nearby(this, collisionMask);
    GatherNearby(at, motion, nearby);
    nearby_ = &nearby;
    float raised = 0.0f;
    if (glm::length(horizontal) > kTiny) {
        // Walk a step up, so low obstacles pass under the capsule and the ground is out of the way
        // of the sideways sweep; the downward sweep below puts the capsule back on what it walks on.
        const glm::vec3 up = StepUp(at, stepOffset);
        raised = up.y - at.y;
        at = SlideHorizontally(up, horizontal);
    }
    at = MoveVertically(at, motion.y - raised);
    nearby_ = nullptr;

    const glm::vec3 moved = at - start;
    node().SetPosition(node().Position() + moved);
    PlaceCentreAt(at);
    const double dt = GameClock::frameTime;
    velocity_ = dt > 0.0 ? moved / static_cast<float>(dt) : glm::vec3(0.0f);
    return flags_;
}

// The region every sweep of this Move stays in: the capsule where it stands, grown by the step
// up, the sideways motion (sliding only ever shortens it), the fall with its ground reach, and the
// slide down a steep surface the fall may end in.
void CharacterController::GatherNearby(glm::vec3 at, glm::vec3 motion, Nearby& nearby) const {
    btTransform placement = collisionObject()->getWorldTransform();
    placement.setOrigin(ToBt(at));
    btVector3 lo, hi;
    collisionObject()->getCollisionShape()->getAabb(placement, lo, hi);
    const float sideways = glm::length(glm::vec2(motion.x, motion.z));
    const float up = std::max(0.0f, motion.y) + stepOffset;
    const float down = std::max(0.0f, -motion.y) + stepOffset + 3.0f * skinWidth;
    const float reach = sideways + down + skinWidth;
    nearby.min = lo - btVector3(reach, down + skinWidth, reach);
    nearby.max = hi + btVector3(reach, up + skinWidth, reach);
    PhysicsWorld::Get().bullet().getBroadphase()->aabbTest(nearby.min, nearby.max, nearby);
}

glm::vec3 CharacterController::StepUp(glm::vec3 at, float height) {
    const glm::vec3 target = at + glm::vec3(0.0f, height, 0.0f);
    const Sweep sweep = Cast(at, target);
    if (!sweep.hit) {
        return target;
    }
    return at + glm::vec3(0.0f, std::max(0.0f, sweep.fraction * height - skinWidth), 0.0f);
}

glm::vec3 CharacterController::SlideHorizontally(glm::vec3 at, glm::vec3 motion) {
    glm::vec3 remaining = motion;
    for (int i = 0; i < kSlideIterations && glm::length(remaining) > kTiny; ++i) {
        const float length = glm::length(remaining);
        const Sweep sweep = Cast(at, at + remaining);
        if (!sweep.hit) {
            at += remaining;
            break;
        }
        const float t = std::max(0.0f, sweep.fraction - skinWidth / length);
        at += remaining * t;
        remaining *= 1.0f - t;
        glm::vec3 normal = sweep.normal;
        if (Walkable(normal)) {
            flags_ |= Below;
        } else {
            flags_ |= normal.y < -0.5f ? Above : Sides;
            // A wall: slide along it, never up it.
            normal.y = 0.0f;
            if (glm::length(normal) < kTiny) {
                break;
            }
            normal = glm::normalize(normal);
        }
        remaining -= glm::dot(remaining, normal) * normal;
    }
    return at;
}

glm::vec3 CharacterController::MoveVertically(glm::vec3 at, float distance) {
    if (distance > 0.0f) {
        const Sweep sweep = Cast(at, at + glm::vec3(0.0f, distance, 0.0f));
        if (!sweep.hit) {
            return at + glm::vec3(0.0f, distance, 0.0f);
        }
        flags_ |= Above;
        return at + glm::vec3(0.0f, std::max(0.0f, sweep.fraction * distance - skinWidth), 0.0f);
    }
    // Going down (or standing): look a little further than the motion so resting on the ground
    // within the skin gap still counts as contact.
    const float drop = -distance;
    const float reach = drop + 2.0f * skinWidth;
    const Sweep sweep = Cast(at, at - glm::vec3(0.0f, reach, 0.0f));
    if (!sweep.hit) {
        return at - glm::vec3(0.0f, drop, 0.0f);
    }
    const float free = std::max(0.0f, sweep.fraction * reach - skinWidth);
    if (Walkable(sweep.normal)) {
        flags_ |= Below;
        return at - glm::vec3(0.0f, std::min(drop, free), 0.0f);
    }
    // Too steep to stand on: slide down along it.
    flags_ |= Sides;
    glm::vec3 landed = at - glm::vec3(0.0f, std::min(drop, free), 0.0f);
    glm::vec3 rest(0.0f, -(drop - std::min(drop, free)), 0.0f);
    rest -= glm::dot(rest, sweep.normal) * sweep.normal;
    return SlideHorizontally(landed, rest);
}

glm::vec3 CharacterController::RecoverFromPenetration(glm::vec3 at) {
    btCollisionObject* object = collisionObject();
    for (int i = 0; i < 4; ++i) {
        Penetrations found(this, collisionMask);
        PhysicsWorld::Get().bullet().contactTest(object, found);
        if (found.deepest <= 1e-3f) {
            break;
        }
        at += found.push * 0.8f;
        btTransform placement = object->getWorldTransform();
        placement.setOrigin(ToBt(at));
        object->setWorldTransform(placement);
    }
    return at;
}

}  // namespace engine
