/*
 * Keeps no Bullet object of its own: the body is reached through the Collider on the same node,
 * looked up afresh at each call. Changes to type, mass or gravity, and enabling or disabling, take
 * effect by asking that collider to rebuild. Velocities and impulses go to the collider's
 * btRigidBody; without a collider or a body, setting does nothing and reading gives zero.
 */
#include "platform/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Node.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"

namespace engine {

Collider* RigidBody::collider() const {
    return node().GetComponent<Collider>();
}

void RigidBody::SetType(Type type) {
    if (type != type_) {
        type_ = type;
        RebuildCollider();
    }
}

void RigidBody::SetMass(float mass) {
    mass_ = mass;
    RebuildCollider();
}

void RigidBody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    RebuildCollider();
}

void RigidBody::OnEnable() {
    RebuildCollider();
}

void RigidBody::OnDisable() {
    RebuildCollider();
}

void RigidBody::RebuildCollider() {
    if (Collider* c = collider()) {
        c->Rebuild();
    }
}

void RigidBody::AddImpulse(glm::vec3 impulse) {
    Collider* c = collider();
    btRigidBody* rb = c ? c->body() : nullptr;
    if (rb && type_ == Type::Dynamic) {
        // The node may have been placed since the last step; push from where it is now.
        c->SyncFromNode();
        // Bullet leaves a sleeping body out of the simulation, so it must be woken for the impulse
        // to move it.
        rb->activate(true);
        rb->applyCentralImpulse(ToBt(impulse));
    }
}

glm::vec3 RigidBody::velocity() const {
    Collider* c = collider();
    btRigidBody* rb = c ? c->body() : nullptr;
    return rb ? ToGlm(rb->getLinearVelocity()) : glm::vec3(0.0f);
}

void RigidBody::SetVelocity(glm::vec3 velocity) {
    Collider* c = collider();
    if (btRigidBody* rb = c ? c->body() : nullptr) {
        rb->activate(true);
        rb->setLinearVelocity(ToBt(velocity));
    }
}

glm::vec3 RigidBody::angularVelocity() const {
    Collider* c = collider();
    btRigidBody* rb = c ? c->body() : nullptr;
    return rb ? ToGlm(rb->getAngularVelocity()) : glm::vec3(0.0f);
}

}  // namespace engine
