/*
 * Ties two bodies together with a Bullet cone-twist constraint that the joint owns and the world
 * only points to. Enabling puts the joint on the world's list; the world calls Connect before each
 * simulation step, and the constraint is made once both bodies exist. Disconnect leaves the joint
 * listed, so a later Connect can build the constraint again.
 */
#include "platform/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace engine {
namespace {
btRigidBody* BodyOf(const Node* node) {
    const Collider* collider = node ? node->GetComponent<Collider>() : nullptr;
    btRigidBody* body = collider ? collider->body() : nullptr;
    // A static body counts as none, while a kinematic one passes.
    return body && !body->isStaticObject() ? body : nullptr;
}
btRigidBody* BodyAbove(const Node& node) {
    for (const Node* at = node.parent(); at; at = at->parent()) {
        if (btRigidBody* body = BodyOf(at)) {
            return body;
        }
    }
    return nullptr;
}
}  // namespace

Joint::Joint(float swingLimitDegrees, float twistLimitDegrees)
    : swingLimit(swingLimitDegrees), twistLimit(twistLimitDegrees) {}

Joint::~Joint() {
    Disconnect();
    if (registered_ && Engine::Exists()) {
        // FindService is used because Get would make a new world during teardown.
        if (auto* world = Engine::Get().FindService<PhysicsWorld>()) {
            world->RemoveJoint(*this);
        }
    }
}

void Joint::OnEnable() {
    if (!registered_) {
        PhysicsWorld::Get().AddJoint(*this);
        registered_ = true;
    }
}

void Joint::OnDisable() {
    Disconnect();
    if (registered_) {
        PhysicsWorld::Get().RemoveJoint(*this);
        registered_ = false;
    }
}

void Joint::Connect(PhysicsWorld& world) {
    btRigidBody* self = BodyOf(&node());
    btRigidBody* other = BodyAbove(node());
    // A different body pointer means the constraint was built for a body that has since been
    // replaced.
    if (constraint_ && (self != self_ || other != other_)) {
        Disconnect();
    }
    if (constraint_ || !self || !other) {
        return;
    }
    // The joint frame: its x axis (the twist axis) along the limb, which hangs down the node's -y.
    btTransform pivot;
    pivot.setIdentity();
    const glm::vec3 at = node().Position();
    pivot.setOrigin(btVector3(at.x, at.y, at.z));
    // Turning by -90 degrees about z takes (1, 0, 0) to (0, -1, 0).
    const glm::quat r = node().Rotation() * glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1));
    pivot.setRotation(btQuaternion(r.x, r.y, r.z, r.w));
    const btTransform inSelf = self->getWorldTransform().inverse() * pivot;
    const btTransform inOther = other->getWorldTransform().inverse() * pivot;
    auto joint = std::make_unique<btConeTwistConstraint>(*self, *other, inSelf, inOther);
    joint->setLimit(glm::radians(swingLimit), glm::radians(swingLimit), glm::radians(twistLimit));
    world.bullet().addConstraint(joint.get(), true);
    constraint_ = std::move(joint);
    self_ = self;
    other_ = other;
    world_ = &world;
}

void Joint::Disconnect() {
    if (constraint_ && world_) {
        // Comes before the reset, because the world still holds a raw pointer to the constraint.
        world_->bullet().removeConstraint(constraint_.get());
    }
    constraint_.reset();
    self_ = other_ = nullptr;
    world_ = nullptr;
}

}  // namespace engine
