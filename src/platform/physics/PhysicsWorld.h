#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/physics/Layers.h"
#include "platform/physics/RaycastHit.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Joint;
class Node;

// The Bullet world of the running engine. It steps once after each fixed step's FixedUpdates, with
// the engine's fixed step (0.02 s), then delivers trigger enter events to the components of each
// trigger's node. Queries see every node where it is now: the colliders under nodes that moved
// since the last query are re-placed before it, and only those.
class PhysicsWorld : public EngineService {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world of the running engine (made on first use).
    static PhysicsWorld& Get() { return Service<PhysicsWorld>(); }

    glm::vec3 gravity() const;
    void SetGravity(glm::vec3 gravity);

    // The nearest collider along a ray within maxDistance, on a layer of layerMask. Rays that start
    // inside a collider pass through it.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = 1e6f,
                 uint32_t layerMask = Layers::kDefaultRaycastLayers,
                 TriggerQuery triggers = TriggerQuery::Ignore);
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = 1e6f,
                 uint32_t layerMask = Layers::kDefaultRaycastLayers);
    // The same, passing through every collider of `exclude` and its subtree (a character's own parts).
    bool RaycastExcluding(const Node& exclude, glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
                          float maxDistance = 1e6f, uint32_t layerMask = Layers::kDefaultRaycastLayers);
    // The nearest collider on the segment from start to end.
    bool Linecast(glm::vec3 start, glm::vec3 end, RaycastHit& hit,
                  uint32_t layerMask = Layers::kDefaultRaycastLayers);
    bool Linecast(glm::vec3 start, glm::vec3 end, uint32_t layerMask = Layers::kDefaultRaycastLayers);
    // Every collider along the ray, nearest first (what a penetrating bullet passes through).
    void RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::vector<RaycastHit>& hits,
                    uint32_t layerMask = Layers::kDefaultRaycastLayers);
    // Colliders overlapping a sphere, appended to `found`.
    void OverlapSphere(glm::vec3 centre, float radius, std::vector<Collider*>& found,
                       uint32_t layerMask = Layers::kAll);

    // One physics step of `seconds`: kinematic bodies follow their nodes, dynamic bodies move and
    // write back, trigger events are delivered. The engine calls it after each fixed step.
    void Step(double seconds);
    // Brings the Bullet placement of every collider whose node moved up to date (queries and steps
    // do it themselves).
    void SyncTransforms();

    // ---- collider side ----
    void Add(Collider& collider);
    void Remove(Collider& collider);
    btDiscreteDynamicsWorld& bullet();
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    int colliderCount() const { return static_cast<int>(colliders_.size()); }

  private:
    struct Bullet;
    struct TriggerContact {
        Ref<Collider> trigger;
        Ref<Collider> other;
    };
    bool CastNearest(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                     uint32_t layerMask, TriggerQuery triggers, const Node* exclude);
    void ConnectJoints();
    void WriteBackDynamicBodies();
    void FindTriggerContacts();
    void DeliverTriggerEvents();

    std::unique_ptr<Bullet> bullet_;
    int listener_ = 0;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> triggers_;
    std::vector<Collider*> dynamicBodies_;
    std::vector<Joint*> joints_;
    // Cleared when: never; each step replaces the overlap pairs (ids of trigger, other).
    std::vector<std::pair<ObjectId, ObjectId>> touching_;
    std::vector<std::pair<ObjectId, ObjectId>> touchingNow_;
    std::vector<TriggerContact> entered_;
};

}  // namespace engine
