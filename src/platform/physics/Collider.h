#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/physics/Layers.h"

class btCollisionObject;
class btCollisionShape;
class btRigidBody;
class btTransform;
struct btDefaultMotionState;

namespace engine {

class PhysicsWorld;
class RigidBody;

// A world-space axis-aligned box.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half sizes

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
};

// A shape in the physics world, placed by its node. It is in the world while it is enabled and its
// node is active in the tree. Without a RigidBody on the same node it is a static (or moved-by-hand)
// collider; with one, the body decides whether Bullet moves it. A trigger collides with nothing and
// reports what enters it to the components of its node (OnTriggerEnter) after each physics step.
class Collider : public Component {
  public:
    enum class Kind { Box, Sphere, Capsule };

    ~Collider() override;

    Kind kind() const { return kind_; }

    // Settings. Changing them while the collider is in the world rebuilds it.
    int layer() const { return layer_; }
    void SetLayer(int layer);
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // The shape's centre in the node's local space.
    glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 center);
    // Colliders sharing a non-zero group never collide with each other (the parts of one ragdoll).
    int ignoreGroup() const { return ignoreGroup_; }
    void SetIgnoreGroup(int group);

    // Where the collider is now (its node's current placement).
    Bounds bounds() const;
    // Whether a world point lies inside the shape. Rays that start inside a collider do not hit it.
    bool ContainsPoint(glm::vec3 worldPoint) const;
    RigidBody* attachedRigidbody() const;
    bool inWorld() const { return world_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnMoved(const NodeMove& move) override;

    // ---- physics world side ----
    btCollisionObject* collisionObject() const { return object_.get(); }
    btRigidBody* body() const;
    // Recreates the Bullet object (shape size, body type or trigger flag changed).
    void Rebuild();
    // Moves the Bullet object to the node when the node (or a parent) moved since the last sync.
    // Returns whether it moved.
    bool SyncFromNode();
    // Writes a simulated body's placement back to the node.
    void SyncToNode();
    void RememberNodePlacement();
    int depth() const { return depth_; }

  protected:
    explicit Collider(Kind kind);
    // The shape at the node's world scale.
    virtual std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const = 0;
    // Whether a point in the shape's own frame (centre at the origin, unscaled axes) is inside.
    virtual bool ContainsLocal(glm::vec3 local, glm::vec3 scale) const = 0;
    void ShapeChanged();
    // For a collider that moves itself and already knows where its shape's centre now is in the
    // world: places the Bullet object there (rotation kept) and counts the node as synced.
    void PlaceCentreAt(glm::vec3 worldCentre);
    // A collider without a body that its owner moves by hand every frame (a character controller).
    bool movesItself_ = false;

  private:
    void AddToWorld();
    void RemoveFromWorld();
    uint64_t ChainVersion() const;
    // Places the Bullet object at the node, given the world centre and rotation of the shape and
    // the node's chain version.
    void PlaceAt(glm::vec3 worldCentre, glm::quat rotation, uint64_t chainVersion);
    void KeepBoxAround(const btTransform& placement);
    glm::mat4 ShapeMatrix() const;

    Kind kind_;
    int layer_ = Layers::kDefault;
    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    int ignoreGroup_ = 0;

    // Cleared when: the collider leaves the world (disabled, node hidden, destroyed).
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btDefaultMotionState> motionState_;
    std::unique_ptr<btCollisionObject> object_;
    uint64_t syncedVersion_ = ~0ull;
    int depth_ = 0;
    // The box last given to Bullet's broadphase for a sleeping collider without a body: the
    // shape's box with kBoxRoom on every side (metres; more than Bullet's contact threshold).
    // Cleared when: the collider leaves the world, or its box is given exactly.
    static constexpr float kBoxRoom = 0.2f;
    bool boxGiven_ = false;
    glm::vec3 givenLo_{0.0f};
    glm::vec3 givenHi_{0.0f};
};

}  // namespace engine
