#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace engine {

class Node;
class Collider;
struct NodeMove;

// Base of every behaviour attached to a node. The hooks do nothing by default; each comment
// says what exists when it fires. A component whose class leaves a frame hook (Update,
// PostUpdate, FixedUpdate) as it is costs nothing for it: the first call of the default tells
// the engine, which stops calling it.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    // Once, when the node is first active in the tree (the scene's other
    // components exist, but may not have had their own OnFirstActive yet).
    virtual void OnFirstActive() {}
    // Each time the component becomes enabled while its node is active in the tree.
    virtual void OnEnable() {}
    // Once, before the first Update; every OnFirstActive and OnEnable of a freshly
    // loaded scene has run by then.
    virtual void OnStart() {}
    // Each frame, after the fixed steps and the pending OnStarts.
    virtual void Update() { lacksHooks_ |= kLacksUpdate; }
    // Each frame, after Update, the due routines and the due scheduled calls.
    virtual void PostUpdate() { lacksHooks_ |= kLacksPostUpdate; }
    // Each fixed step of GameClock::kFixedStep game seconds, before the physics step.
    virtual void FixedUpdate() { lacksHooks_ |= kLacksFixedUpdate; }
    // When the component stops being enabled and active (disabled, node hidden, destroyed).
    virtual void OnDisable() {}
    // Once, just before the component is deleted.
    virtual void OnDestroy() {}
    // After a physics step, when a collider enters a trigger on this node.
    virtual void OnTriggerEnter(Collider&) {}
    // For components that follow their placement (FollowPlacement): the node or a parent moved
    // since the last Node::DeliverMoves; `move` says where the node is now. Must not move, make or
    // destroy nodes.
    virtual void OnMoved(const NodeMove& move) { (void)move; }

    Node& node() const { return *node_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and the node is active in the tree of a loaded scene.
    bool IsActiveAndEnabled() const { return delivered_; }

    // Routines and delayed calls: they count game time and die with the component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutines();
    int RoutineCount() const { return static_cast<int>(routines_.size()); }

    ScheduleToken Schedule(std::function<void()> call, double seconds);
    ScheduleToken ScheduleRepeating(std::function<void()> call, double first, double interval);
    void CancelScheduled();
    void CancelScheduled(ScheduleToken token);
    bool IsScheduled(ScheduleToken token) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Engine side: resumes a routine and cleans up after it.
    static void ResumeRoutine(ObjectId owner, uint64_t routineId, std::coroutine_handle<> handle);

  protected:
    // Asks for OnMoved (colliders do); every other component's node moves cost it nothing.
    void FollowPlacement() { followsPlacement_ = true; }

  private:
    friend class Node;
    friend class Engine;
    friend class SpawnPool;

    struct RunningRoutine {
        uint64_t id;
        Routine::Handle handle;
        bool stopped = false;
    };
    void FinishRoutine(uint64_t id);

    Node* node_ = nullptr;
    bool enabled_ = true;
    // Lifecycle bookkeeping, owned by the engine.
    bool firstActiveDone_ = false;
    bool delivered_ = false;  // OnEnable delivered without its OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    bool followsPlacement_ = false;
    // The frame hooks this component's class leaves as they are, learnt from their first calls.
    static constexpr uint8_t kLacksUpdate = 1, kLacksPostUpdate = 2, kLacksFixedUpdate = 4;
    uint8_t lacksHooks_ = 0;
    // Where the component sits in the engine's list for each frame hook (-1: not there).
    int liveIndex_[3] = {-1, -1, -1};
    std::vector<RunningRoutine> routines_;
};

}  // namespace engine

#include "platform/core/Node.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return node_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return node_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return node_->GetComponentInChildren<T>(includeInactive);
}
}  // namespace engine
