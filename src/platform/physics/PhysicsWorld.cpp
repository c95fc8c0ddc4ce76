/*
 * Runs the Bullet world: steps it, answers ray and overlap queries, and reports which colliders
 * have entered triggers. A step pushes moved nodes into Bullet, connects joints, simulates, writes
 * awake dynamic bodies back to their nodes, then compares trigger overlaps with the previous
 * step's. Queries bring moved colliders up to date first, then hand Bullet one of the callback
 * structs below, which filter candidates and collect results. Bullet objects lead back to their
 * colliders through the user pointer. The lists hold raw pointers, so a collider must go through
 * Remove before its Bullet object is destroyed.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameClock.h"
#include "platform/core/Node.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/RayTest.h"
#include "platform/physics/RigidBody.h"

namespace engine {
namespace {
// The cast is right only if the user pointer was stored as a Collider*. An object with no user
// pointer, such as the probe in OverlapSphere, gives null.
Collider* ColliderOf(const btCollisionObject* object) {
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}
Collider* ColliderOf(const btBroadphaseProxy* proxy) {
    return ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Keeps Bullet's static/dynamic filtering and adds ours: the parts of one ragdoll never collide.
struct GroupFilter : btOverlapFilterCallback {
    // Installing a filter callback replaces Bullet's own group and mask test, so that test has to
    // be repeated here before the ragdoll rule.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const bool collides = (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
                              (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
        if (!collides) {
            return false;
        }
        const Collider* ca = ColliderOf(a);
        const Collider* cb = ColliderOf(b);
        // Group 0 means no group, so two colliders that both have 0 still collide.
        return !(ca && cb && ca->ignoreGroup() != 0 && ca->ignoreGroup() == cb->ignoreGroup());
    }
};

// The layer must be 0 to 31, as it is used as a shift: layer 4 tests bit 16 of the mask.
bool PassesQuery(const Collider* c, uint32_t layerMask, TriggerQuery triggers) {
    if (!c || (layerMask & Layers::Mask(c->layer())) == 0) {
        return false;
    }
    return triggers == TriggerQuery::Collide || !c->isTrigger();
}

// The root counts as within itself, so excluding a node also excludes the colliders on that node.
bool IsWithin(const Node* node, const Node* root) {
    for (; node; node = node->parent()) {
        if (node == root) {
            return true;
        }
    }
    return false;
}

// Walks Bullet's broadphase along a ray and tests each candidate that passes the query's filter:
// keeps the nearest hit, or every hit when `all` is given.
struct BroadphaseRay : btBroadphaseRayCallback {
    BroadphaseRay(const btVector3& origin, const btVector3& direction, float length, uint32_t mask,
                  TriggerQuery triggers, const Node* exclude, std::vector<RaycastHit>* all)
        : origin(origin),
          direction(direction),
          best(length),
          mask(mask),
          triggers(triggers),
          exclude(exclude),
          all(all) {
        for (int i = 0; i < 3; ++i) {
            // A zero component would divide by zero, so a huge value stands in for its inverse.
            // The signs below tell Bullet's box test which side of a box the ray meets first on an
            // axis.
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[i];
        }
        m_signs[0] = m_rayDirectionInverse[0] < 0.0f;
        m_signs[1] = m_rayDirectionInverse[1] < 0.0f;
        m_signs[2] = m_rayDirectionInverse[2] < 0.0f;
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        Collider* c = ColliderOf(proxy);
        if (!PassesQuery(c, mask, triggers) || (exclude && IsWithin(&c->node(), exclude))) {
            // True lets the walk go on. Candidates do not come in order of distance, so even a hit
            // must not end it.
            return true;
        }
        float distance;
        btVector3 normal;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // For the nearest hit the limit shrinks as hits are found: on a 100 m ray, after a hit at
        // 30 a shape at 45 is rejected and one at 12 replaces it. When collecting all hits the
        // limit stays at the full length.
        if (!RayTest::Against(*object, origin, direction, all ? m_lambda_max : best, distance, normal)) {
            return true;
        }
        RaycastHit hit;
        hit.collider = c;
        hit.distance = distance;
        hit.point = ToGlm(origin + direction * distance);
        hit.normal = glm::normalize(ToGlm(normal));
        if (all) {
            all->push_back(hit);
        } else {
            best = distance;
            nearest = hit;
            found = true;
        }
        return true;
    }
    btVector3 origin, direction;
    float best;
    uint32_t mask;
    TriggerQuery triggers;
    const Node* exclude;
    std::vector<RaycastHit>* all;
    RaycastHit nearest;
    bool found = false;
};

// Collects (trigger, other) id pairs. Ids are used because the pairs are kept until the next step,
// when either collider may be gone, and ids can still be compared then.
struct TriggerOverlap : btCollisionWorld::ContactResultCallback {
    TriggerOverlap(const Collider* trigger, std::vector<std::pair<ObjectId, ObjectId>>& found)
        : trigger(trigger), found(found) {}
    // Every collider counts, a character's parts as well as its capsule: mission rules look for
    // the body-kind hit zone on whatever entered.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // This override replaces the group and mask test, so a trigger also finds static colliders
        // that the simulation would not pair it with.
        const Collider* other = ColliderOf(proxy);
        return other && other != trigger && !other->isTrigger();
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // A positive distance is a gap between shapes that are merely close: 0.01 is skipped,
        // while 0 or -0.01 counts as touching.
        if (point.getDistance() > 0.0f) {
            return 0.0f;
        }
        // The trigger can be on either side of the result, so take whichever object is not the
        // trigger.
        const Collider* other = ColliderOf(a->getCollisionObject());
        if (other == trigger) {
            other = ColliderOf(b->getCollisionObject());
        }
        const std::pair<ObjectId, ObjectId> pair{trigger->id(), other->id()};
        // Two shapes can yield several contact points, but the pair must be listed once.
        if (std::find(found.begin(), found.end(), pair) == found.end()) {
            found.push_back(pair);
        }
        return 0.0f;
    }
    const Collider* trigger;
    std::vector<std::pair<ObjectId, ObjectId>>& found;
};

struct SphereOverlap : btCollisionWorld::ContactResultCallback {
    SphereOverlap(uint32_t mask, std::vector<Collider*>& found) : mask(mask), found(found) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PassesQuery(ColliderOf(proxy), mask, TriggerQuery::Collide);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (point.getDistance() > 0.0f) {
            return 0.0f;
        }
        // The probe sphere has no collider, so a null here means the other side holds the one
        // found.
        Collider* other = ColliderOf(a->getCollisionObject());
        if (!other) {
            other = ColliderOf(b->getCollisionObject());
        }
        // The search covers what the caller already had in the list too, so those colliders are
        // not added again.
        if (other && std::find(found.begin(), found.end(), other) == found.end()) {
            found.push_back(other);
        }
        return 0.0f;
    }
    uint32_t mask;
    std::vector<Collider*>& found;
};
}  // namespace

// The world keeps pointers to the members declared above it. Members are built in order and
// destroyed in reverse, so it must stay below them.
struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    GroupFilter filter;
};

Node& RaycastHit::node() const {
    return collider->node();
}

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<Bullet>()) {
    bullet_->world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    bullet_->world.getPairCache()->setOverlapFilterCallback(&bullet_->filter);
    // Static colliders are brought up to date when their nodes move, so a step only refreshes
    // what Bullet itself moves.
    bullet_->world.setForceUpdateAllAabbs(false);
    listener_ =
        Engine::Get().AddListener(FramePhase::AfterFixedStep, [this] { Step(GameClock::kFixedStep); });
}

PhysicsWorld::~PhysicsWorld() {
    // The engine may already be gone when its services are destroyed, and then there is no
    // listener to remove.
    if (Engine::Exists()) {
        Engine::Get().RemoveListener(listener_);
    }
    // Constraints refer to bodies, so they go before the bodies leave. The colliders own the
    // Bullet objects, which are therefore taken out here but not deleted.
    for (Joint* joint : joints_) {
        joint->Disconnect();
    }
    for (Collider* c : colliders_) {
        bullet_->world.removeCollisionObject(c->collisionObject());
    }
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() {
    return bullet_->world;
}

glm::vec3 PhysicsWorld::gravity() const {
    return ToGlm(bullet_->world.getGravity());
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    bullet_->world.setGravity(ToBt(gravity));
}

void PhysicsWorld::Add(Collider& collider) {
    if (btRigidBody* rb = collider.body()) {
        bullet_->world.addRigidBody(rb);
        if (!rb->isStaticOrKinematicObject()) {
            dynamicBodies_.push_back(&collider);
            // WriteBackDynamicBodies relies on this order, so the collider's depth must be set
            // before Add. Depths 3, 1, 3 become 1, 3, 3, with equal depths kept in order of
            // arrival.
            std::stable_sort(dynamicBodies_.begin(), dynamicBodies_.end(),
                             [](const Collider* a, const Collider* b) { return a->depth() < b->depth(); });
        }
    } else {
        // Colliders without bodies only ever meet dynamic bodies in the step; static-static and
        // controller-controller pairs would cost contact work nobody reads.
        const bool isStatic = collider.collisionObject()->isStaticObject();
        // Both sides must accept a pair. A static collider has group 2 and mask 1, and a dynamic
        // body has group 1 and a mask of all bits, so they meet; two statics give 2 & 1 = 0 and do
        // not.
        const int group = isStatic ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::KinematicFilter;
        const int mask = btBroadphaseProxy::DefaultFilter;
        bullet_->world.addCollisionObject(collider.collisionObject(), group, mask);
    }
    colliders_.push_back(&collider);
    if (collider.isTrigger()) {
        triggers_.push_back(&collider);
    }
}

void PhysicsWorld::AddJoint(Joint& joint) {
    joints_.push_back(&joint);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    std::erase(joints_, &joint);
}

// Runs before each step rather than once in AddJoint, because a joint's two bodies may enter the
// world later or be rebuilt.
void PhysicsWorld::ConnectJoints() {
    for (Joint* joint : joints_) {
        joint->Connect(*this);
    }
}

void PhysicsWorld::Remove(Collider& collider) {
    // A constraint must not outlive its bodies in the world. The joint stays in the list, so the
    // next step tries to connect it again. Without a body, Uses returns false and no joint is
    // affected.
    for (Joint* joint : joints_) {
        if (joint->Uses(collider.body())) {
            joint->Disconnect();
        }
    }
    if (btRigidBody* rb = collider.body()) {
        bullet_->world.removeRigidBody(rb);
    } else {
        bullet_->world.removeCollisionObject(collider.collisionObject());
    }
    // Erasing from a list that lacks the collider does nothing, so no checks are needed. Its pairs
    // in touching_ are plain ids and drop out at the next step.
    auto drop = [&](std::vector<Collider*>& list) { std::erase(list, &collider); };
    drop(colliders_);
    drop(triggers_);
    drop(dynamicBodies_);
}

void PhysicsWorld::SyncTransforms() {
    // Only the colliders under nodes that moved hear of it: a query costs what moved, not what exists.
    Node::DeliverMoves();
}

void PhysicsWorld::Step(double seconds) {
    SyncTransforms();
    ConnectJoints();
    // With 0 substeps Bullet advances by exactly the time given, in one step, with no accumulating
    // or interpolating of its own.
    bullet_->world.stepSimulation(static_cast<btScalar>(seconds), 0);
    WriteBackDynamicBodies();
    FindTriggerContacts();
    DeliverTriggerEvents();
}

void PhysicsWorld::WriteBackDynamicBodies() {
    // Parents before children, so a child's world placement is not shifted by its parent's.
    for (Collider* c : dynamicBodies_) {
        // A sleeping body has not been moved by Bullet, so its node needs no write.
        if (c->body()->isActive()) {
            c->SyncToNode();
        }
    }
    // A separate pass over the whole list, sleeping bodies included: writing one node also moves
    // the nodes below it, so a placement remembered during the first loop could be out of date by
    // its end.
    for (Collider* c : dynamicBodies_) {
        c->RememberNodePlacement();
    }
    // The writes may also have moved colliders without bodies below those nodes; they must be
    // re-placed before the trigger test that follows.
    if (!dynamicBodies_.empty()) {
        SyncTransforms();
    }
}

void PhysicsWorld::FindTriggerContacts() {
    touchingNow_.clear();
    for (Collider* trigger : triggers_) {
        TriggerOverlap overlap(trigger, touchingNow_);
        bullet_->world.contactTest(trigger->collisionObject(), overlap);
    }
    // Only pairs absent from the previous step are entries. If (7,3) was touching and now (7,3)
    // and (7,9) are, just (7,9) is reported. A pair that separates and touches again in a later
    // step is reported again.
    entered_.clear();
    for (const auto& pair : touchingNow_) {
        if (std::find(touching_.begin(), touching_.end(), pair) == touching_.end()) {
            entered_.push_back(
                TriggerContact{Ref<Collider>(static_cast<Collider*>(Object::Resolve(pair.first))),
                               Ref<Collider>(static_cast<Collider*>(Object::Resolve(pair.second)))});
        }
    }
    touching_.swap(touchingNow_);
}

void PhysicsWorld::DeliverTriggerEvents() {
    for (size_t i = 0; i < entered_.size(); ++i) {
        Collider* trigger = entered_[i].trigger.get();
        Node* node = trigger ? &trigger->node() : nullptr;
        for (size_t k = 0; node && k < node->components().size(); ++k) {
            // Both references are read again for each component, because an earlier handler may
            // have destroyed either collider; the remaining components then hear nothing of this
            // contact.
            Collider* other = entered_[i].other.get();
            if (!other || !entered_[i].trigger) {
                break;
            }
            Component& component = *node->components()[k];
            if (component.IsActiveAndEnabled()) {
                component.OnTriggerEnter(*other);
            }
        }
    }
    entered_.clear();
}

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, TriggerQuery triggers) {
    return CastNearest(origin, direction, hit, maxDistance, layerMask, triggers, nullptr);
}

bool PhysicsWorld::RaycastExcluding(const Node& exclude, glm::vec3 origin, glm::vec3 direction,
                                    RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    return CastNearest(origin, direction, hit, maxDistance, layerMask, TriggerQuery::Ignore, &exclude);
}

bool PhysicsWorld::CastNearest(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                               uint32_t layerMask, TriggerQuery triggers, const Node* exclude) {
    const float length = glm::length(direction);
    // Written as a negated comparison so that a NaN distance is refused too. A zero direction
    // cannot be normalised below. On failure the caller's hit is left unchanged.
    if (length <= 0.0f || !(maxDistance > 0.0f)) {
        return false;
    }
    SyncTransforms();
    const glm::vec3 unit = direction / length;
    // An infinite distance would make the end point infinite, or NaN on an axis where the
    // direction is 0, so the reach is capped.
    const float reach = std::min(maxDistance, 1e6f);
    BroadphaseRay ray(ToBt(origin), ToBt(unit), reach, layerMask, triggers, exclude, nullptr);
    bullet_->broadphase.rayTest(ToBt(origin), ToBt(origin + unit * reach), ray);
    if (!ray.found) {
        return false;
    }
    hit = ray.nearest;
    return true;
}

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool PhysicsWorld::Linecast(glm::vec3 start, glm::vec3 end, RaycastHit& hit, uint32_t layerMask) {
    // From (0,0,0) to (3,0,4) the distance limit is 5 and the direction is later scaled to (0.6,
    // 0, 0.8). Equal end points give no hit.
    return Raycast(start, end - start, hit, glm::length(end - start), layerMask);
}

bool PhysicsWorld::Linecast(glm::vec3 start, glm::vec3 end, uint32_t layerMask) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask);
}

void PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                              std::vector<RaycastHit>& hits, uint32_t layerMask) {
    const float length = glm::length(direction);
    if (length <= 0.0f || !(maxDistance > 0.0f)) {
        return;
    }
    SyncTransforms();
    const glm::vec3 unit = direction / length;
    const float reach = std::min(maxDistance, 1e6f);
    // Hits already in the caller's list stay in front, untouched; only those added from this index
    // on are sorted.
    const size_t first = hits.size();
    BroadphaseRay ray(ToBt(origin), ToBt(unit), reach, layerMask, TriggerQuery::Ignore, nullptr, &hits);
    bullet_->broadphase.rayTest(ToBt(origin), ToBt(origin + unit * reach), ray);
    std::sort(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

void PhysicsWorld::OverlapSphere(glm::vec3 centre, float radius, std::vector<Collider*>& found,
                                 uint32_t layerMask) {
    SyncTransforms();
    // A zero or negative radius becomes 0.001, so the query then acts almost as a point test.
    btSphereShape shape(std::max(radius, 1e-3f));
    // The probe is not added to the world, so it can live on the stack, and it needs its transform
    // set by hand before the contact test.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    btTransform placement;
    placement.setIdentity();
    placement.setOrigin(ToBt(centre));
    probe.setWorldTransform(placement);
    SphereOverlap overlap(layerMask, found);
    bullet_->world.contactTest(&probe, overlap);
}

}  // namespace engine
