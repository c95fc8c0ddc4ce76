#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace engine {

class Component;
class Node;
class Scene;
class SpawnPool;
struct SpawnedShape;

// A moved node's world rotation and the sum of its own and its parents' transform versions,
// worked out once, parents first, for the walk that tells its components it moved: the same
// values Node::Rotation() and a walk up the parents would give.
struct NodeMove {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    uint64_t chainVersion = 0;
    const Node* node = nullptr;

    // A point of the moved node's local space in the world, as Node::TransformPoint gives it to
    // float rounding, from the world placement kept down the moved subtree instead of a walk up
    // the parents for every point.
    glm::vec3 TransformPoint(glm::vec3 local) const;
};

// A scene object: a name, an active flag, a place in the tree, a transform and components.
// Forward is -Z, right +X, up +Y. Euler angles are degrees, applied Y (yaw), then X (pitch), then Z (roll).
class Node final : public Object {
  public:
    ~Node() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene* scene() const { return scene_; }
    Node* parent() const { return parent_; }
    // The path from the scene root, names joined by '/'.
    std::string Path() const;
    // The same path written over `into`, whose storage it reuses.
    void WritePath(std::string& into) const;

    // ---- tree ----
    Node& CreateChild(std::string name);
    // Moves the node under another parent (nullptr: a root of its scene). With keepWorld the
    // node stays where it is on screen; without, its local placement is kept.
    void SetParent(Node* parent, bool keepWorld = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node* Child(int index) const;
    Node* Child(std::string_view name) const;
    // A descendant by a relative path "a/b/c".
    Node* Find(std::string_view path) const;
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    // ---- activity ----
    bool activeSelf() const { return active_; }
    bool IsActiveInHierarchy() const;
    void SetActive(bool active);

    // ---- transform ----
    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 position);
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 scale);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const;
    void LookAt(glm::vec3 target, glm::vec3 up = glm::vec3(0, 1, 0));
    void Translate(glm::vec3 delta, bool inWorld = false);
    void Rotate(glm::vec3 degrees, bool inWorld = false);
    // Bumps whenever this node's own transform changes (physics and renderers watch it).
    uint64_t transformVersion() const { return transformVersion_; }
    // Calls OnMoved on the components that follow their placement (Component::FollowPlacement)
    // on every active node that moved, or sits under one that moved, since the last call; each
    // once, however often its node and parents moved. Costs nothing for nodes that stayed put, so
    // the physics world calls it before every query.
    static void DeliverMoves();

    // ---- components ----
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This node first, then its parents.
    template <class T>
    T* GetComponentInParent() const;
    // This node first, then its descendants depth-first (active ones unless asked).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool IsBeingDestroyed() const { return destroying_; }

    // Conversions between Euler degrees (x pitch, y yaw, z roll) and rotations:
    // yaw about Y first, then pitch about the turned X, then roll about the turned Z.
    static glm::quat EulerToQuat(glm::vec3 degrees);
    static glm::vec3 QuatToEuler(glm::quat rotation);

  private:
    friend class Scene;
    friend class Engine;
    friend class SpawnPool;
    Node(std::string name, Scene* scene, Node* parent);
    Component& Attach(std::unique_ptr<Component> component);
    void SetSceneRecursive(Scene* scene);
    glm::mat4 ParentMatrix() const;
    void Touch() {
        ++transformVersion_;
        worldKept_ = false;
        if (movedSlot_ < 0) {
            movedSlot_ = static_cast<int>(moved_.size());
            moved_.push_back(this);
        }
    }
    void ForgetMove();
    void DeliverMovesInTree(const NodeMove& move);
    // The world placement kept for the walk that delivers moves, worked out from the parent's
    // the first time it is asked for after it was dropped.
    const Node& KeptWorld() const;
    void DropKeptWorldInTree();
    friend struct NodeMove;

    std::string name_;
    Scene* scene_ = nullptr;
    Node* parent_ = nullptr;
    bool active_ = true;
    bool destroying_ = false;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    uint64_t transformVersion_ = 0;
    // This node's world placement (origin, and axes carrying rotation and scale), read only while
    // moves are delivered. Dropped when: the node's own transform changes; the walk that delivers
    // a move reaches the node (a parent moved); the node or a parent becomes active again (while
    // inactive it was left out of the walks).
    mutable glm::mat3 keptWorldAxes_{1.0f};
    mutable glm::vec3 keptWorldOrigin_{0.0f};
    mutable bool worldKept_ = false;
    // Where this node sits in moved_ (-1: not there).
    int movedSlot_ = -1;
    // Nodes moved since the last DeliverMoves, each once. Cleared when: each DeliverMoves; a
    // destroyed node leaves it at once.
    static inline std::vector<Node*> moved_;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // What a pooled template's instance was when built, and its pool. Null for every other node.
    std::unique_ptr<SpawnedShape> pooled_;
};

// Destroys at the end of the frame, or after `seconds` of game time.
void Destroy(Node& node);
void Destroy(Node& node, double seconds);
void Destroy(Component& component);

}  // namespace engine

#include "platform/core/Component.h"

namespace engine {

template <class T, class... Args>
T& Node::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T&>(Attach(std::move(component)));
}

template <class T>
T* Node::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            found.push_back(match);
        }
    }
    return found;
}

template <class T>
T* Node::GetComponentInParent() const {
    for (const Node* at = this; at; at = at->parent_) {
        if (T* match = at->GetComponent<T>()) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !IsActiveInHierarchy()) {
        return nullptr;
    }
    if (T* match = GetComponent<T>()) {
        return match;
    }
    for (const auto& child : children_) {
        if (T* match = child->GetComponentInChildren<T>(includeInactive)) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !IsActiveInHierarchy()) {
        return found;
    }
    for (T* match : GetComponents<T>()) {
        found.push_back(match);
    }
    for (const auto& child : children_) {
        for (T* match : child->GetComponentsInChildren<T>(includeInactive)) {
            found.push_back(match);
        }
    }
    return found;
}

}  // namespace engine
