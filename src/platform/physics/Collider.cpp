/*
 * Keeps one Bullet collision object in step with a scene node. Entering the world builds a shape,
 * then a rigid body or plain collision object around it, then registers it; leaving takes these
 * apart in reverse. Node movement comes in through OnMoved or is discovered by SyncFromNode, and
 * both end in PlaceAt, while SyncToNode carries a body's pose back to the node. syncedVersion_
 * records which node placement Bullet already has, so the same one is not pushed twice.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Node.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace engine {

Collider::Collider(Kind kind) : kind_(kind) {
    FollowPlacement();
}

Collider::~Collider() {
    // Bullet's object holds a raw pointer back to this collider, so it must leave the world first.
    RemoveFromWorld();
}

void Collider::SetLayer(int layer) {
    layer_ = layer;
}

void Collider::SetTrigger(bool trigger) {
    if (trigger != isTrigger_) {
        isTrigger_ = trigger;
        Rebuild();
    }
}

void Collider::SetCenter(glm::vec3 center) {
    center_ = center;
    // Moving the centre leaves the node's version unchanged, so without this reset SyncFromNode
    // would see nothing to do.
    syncedVersion_ = ~0ull;
    if (world_) {
        SyncFromNode();
    }
}

void Collider::SetIgnoreGroup(int group) {
    if (group != ignoreGroup_) {
        ignoreGroup_ = group;
        Rebuild();
    }
}

void Collider::ShapeChanged() {
    Rebuild();
}

RigidBody* Collider::attachedRigidbody() const {
    RigidBody* body = node().GetComponent<RigidBody>();
    return body && body->IsActiveAndEnabled() ? body : nullptr;
}

btRigidBody* Collider::body() const {
    // upcast gives null for a plain collision object, which is how the other methods tell the two
    // kinds apart. It reads the object, so object_ must exist.
    return btRigidBody::upcast(object_.get());
}

void Collider::OnEnable() {
    AddToWorld();
}

void Collider::OnDisable() {
    RemoveFromWorld();
}

void Collider::OnMoved(const NodeMove& move) {
    if (world_ && move.chainVersion != syncedVersion_) {
        PlaceAt(move.TransformPoint(center_), move.rotation, move.chainVersion);
    }
}

void Collider::Rebuild() {
    // Outside the world there is nothing to replace: AddToWorld reads the current settings when it
    // next runs.
    if (world_) {
        RemoveFromWorld();
        AddToWorld();
    }
}

// Rotation and position only; scale is left out because MakeShape has already built it into the
// shape.
glm::mat4 Collider::ShapeMatrix() const {
    glm::mat4 m = glm::mat4_cast(node().Rotation());
    m[3] = glm::vec4(node().TransformPoint(center_), 1.0f);
    return m;
}

// Summing versions up to the root makes an ancestor's move show here too: versions 3, 5 and 2 give
// 10, and 11 once the parent goes from 5 to 6. This relies on versions only growing.
uint64_t Collider::ChainVersion() const {
    uint64_t sum = 0;
    for (const Node* at = &node(); at; at = at->parent()) {
        sum += at->transformVersion();
    }
    return sum;
}

void Collider::AddToWorld() {
    if (world_ || !IsActiveAndEnabled()) {
        return;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    // A mirrored node has negative scale, but shape sizes must be positive.
    shape_ = MakeShape(glm::abs(node().LossyScale()));

    btTransform placement;
    placement.setOrigin(ToBt(node().TransformPoint(center_)));
    placement.setRotation(ToBt(node().Rotation()));

    depth_ = 0;
    for (const Node* at = node().parent(); at; at = at->parent()) {
        ++depth_;
    }

    RigidBody* rigid = attachedRigidbody();
    if (rigid && rigid->type() != RigidBody::Type::Static) {
        const bool dynamic = rigid->type() == RigidBody::Type::Dynamic;
        // Bullet takes zero mass to mean immovable, so a dynamic body gets at least 0.001.
        const float mass = dynamic ? std::max(rigid->mass(), 1e-3f) : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (dynamic) {
            shape_->calculateLocalInertia(mass, inertia);
        }
        // Created before the body, which takes its starting pose from the motion state and keeps a
        // raw pointer to it.
        motionState_ = std::make_unique<btDefaultMotionState>(placement);
        btRigidBody::btRigidBodyConstructionInfo info(mass, motionState_.get(), shape_.get(), inertia);
        info.m_linearDamping = std::clamp(rigid->drag, 0.0f, 1.0f);
        info.m_angularDamping = std::clamp(rigid->angularDrag, 0.0f, 1.0f);
        auto made = std::make_unique<btRigidBody>(info);
        if (!dynamic) {
            made->setCollisionFlags(made->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            made->setActivationState(DISABLE_DEACTIVATION);
        }
        object_ = std::move(made);
    } else {
        object_ = std::make_unique<btCollisionObject>();
        object_->setCollisionShape(shape_.get());
        object_->setWorldTransform(placement);
        object_->setCollisionFlags(
            object_->getCollisionFlags() |
            (movesItself_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
        if (!movesItself_) {
            // A static collider's box is refreshed when its node moves (OnMoved); asleep, Bullet's
            // step leaves it alone instead of recomputing every static box every step. Static
            // objects never wake sleeping bodies, so nothing else changes.
            object_->setActivationState(ISLAND_SLEEPING);
        }
    }
    if (isTrigger_) {
        object_->setCollisionFlags(object_->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    object_->setUserPointer(this);
    world_ = &world;
    world.Add(*this);
    // Has to follow Add: Bullet assigns the world's gravity to a body as it is added, overwriting
    // an earlier value.
    if (btRigidBody* rb = body();
        rb && rigid && rigid->type() == RigidBody::Type::Dynamic && !rigid->useGravity()) {
        rb->setGravity(btVector3(0, 0, 0));
    }
    RememberNodePlacement();
}

void Collider::RemoveFromWorld() {
    if (!world_) {
        return;
    }
    // Order matters: the object leaves the world before it is destroyed, and goes before the
    // motion state and shape it points to.
    world_->Remove(*this);
    world_ = nullptr;
    boxGiven_ = false;
    object_.reset();
    motionState_.reset();
    shape_.reset();
}

void Collider::RememberNodePlacement() {
    syncedVersion_ = ChainVersion();
}

bool Collider::SyncFromNode() {
    if (!world_) {
        return false;
    }
    const uint64_t version = ChainVersion();
    if (version == syncedVersion_) {
        return false;
    }
    PlaceAt(node().TransformPoint(center_), node().Rotation(), version);
    return true;
}

void Collider::PlaceAt(glm::vec3 worldCentre, glm::quat rotation, uint64_t chainVersion) {
    syncedVersion_ = chainVersion;
    btTransform placement;
    placement.setOrigin(ToBt(worldCentre));
    placement.setRotation(ToBt(rotation));
    if (btRigidBody* rb = body()) {
        // Bullet reads a kinematic body's pose from its motion state on each step, so a stale one
        // would undo this move.
        if (motionState_) {
            motionState_->setWorldTransform(placement);
        }
        rb->setWorldTransform(placement);
        if (!rb->isStaticOrKinematicObject()) {
            rb->setCenterOfMassTransform(placement);
            // A sleeping body would otherwise hang at its new place without falling.
            rb->activate(true);
        }
        world_->bullet().updateSingleAabb(object_.get());
    } else if (object_->isActive()) {
        object_->setWorldTransform(placement);
        world_->bullet().updateSingleAabb(object_.get());
    } else {
        object_->setWorldTransform(placement);
        KeepBoxAround(placement);
    }
}

// Bullet's step never refreshes the box of a sleeping collider (a static one, the parts of a
// character), so it is given a new box only when the shape leaves the last one, which is given
// with room to spare. A part of a walking or animated character then costs Bullet a box update and
// a pair search every few steps instead of every step. Rays and sweeps use the box only to find
// candidates, and test the shape itself.
void Collider::KeepBoxAround(const btTransform& placement) {
    btVector3 btLo, btHi;
    shape_->getAabb(placement, btLo, btHi);
    const glm::vec3 lo = ToGlm(btLo), hi = ToGlm(btHi);
    if (boxGiven_ && glm::all(glm::lessThanEqual(givenLo_, lo)) &&
        glm::all(glm::lessThanEqual(hi, givenHi_))) {
        return;
    }
    // If the room were 0.1, a shape spanning 0 to 1 would get a box from -0.1 to 1.1. Moving to
    // 0.05 to 1.05 keeps that box; moving to 0.2 to 1.2 replaces it.
    givenLo_ = lo - kBoxRoom;
    givenHi_ = hi + kBoxRoom;
    boxGiven_ = true;
    btDiscreteDynamicsWorld& bullet = world_->bullet();
    bullet.getBroadphase()->setAabb(object_->getBroadphaseHandle(), ToBt(givenLo_), ToBt(givenHi_),
                                    bullet.getDispatcher());
}

void Collider::PlaceCentreAt(glm::vec3 worldCentre) {
    // world_ is tested first because body() needs an object.
    if (!world_ || body()) {
        SyncFromNode();  // a body keeps its motion state in step too
        return;
    }
    btTransform placement = object_->getWorldTransform();
    placement.setOrigin(ToBt(worldCentre));
    object_->setWorldTransform(placement);
    world_->bullet().updateSingleAabb(object_.get());
    // The tight box just set has replaced the roomy one, so givenLo_ and givenHi_ no longer
    // describe what Bullet holds.
    boxGiven_ = false;
    // Counts the node's present placement as synced, so the caller must move the node first, as
    // CharacterController::Move does.
    syncedVersion_ = ChainVersion();
}

void Collider::SyncToNode() {
    btRigidBody* rb = body();
    if (!rb) {
        return;
    }
    const btTransform& placement = rb->getWorldTransform();
    const glm::quat rotation = ToGlm(placement.getRotation());
    // Bullet's pose is the collider's centre, not the node's origin. With centre (0, 1, 0), scale
    // 2 and no rotation, a body at height 5 puts the node at height 3.
    const glm::vec3 offset = rotation * (center_ * node().LossyScale());
    node().SetRotation(rotation);
    node().SetPosition(ToGlm(placement.getOrigin()) - offset);
}

Bounds Collider::bounds() const {
    if (!shape_) {
        return Bounds{node().TransformPoint(center_), glm::vec3(0.0f)};
    }
    // Uses the node's placement rather than the Bullet object's, so a move not yet synced is
    // already included.
    btTransform placement;
    placement.setOrigin(ToBt(node().TransformPoint(center_)));
    placement.setRotation(ToBt(node().Rotation()));
    btVector3 lo, hi;
    shape_->getAabb(placement, lo, hi);
    const glm::vec3 min = ToGlm(lo), max = ToGlm(hi);
    return Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
}

bool Collider::ContainsPoint(glm::vec3 worldPoint) const {
    const glm::vec3 scale = glm::abs(node().LossyScale());
    // Only position and rotation are undone, so distances stay in world units and the scale is
    // passed along. A box of size 1 at scale 4 reaches 2 from its centre, so a point 1.5 along an
    // axis is inside.
    const glm::vec3 local = glm::inverse(node().Rotation()) * (worldPoint - node().TransformPoint(center_));
    return ContainsLocal(local, scale);
}

}  // namespace engine
