/*
 * Implements the scene tree: ownership of children and components, lookup by name or path,
 * activity, and conversion between local and world placement. A node stores position, rotation and
 * scale relative to its parent, and world values are worked out by climbing the parents when
 * asked. The placement setters store local values and call Touch, while DeliverMoves later turns
 * the shared list of moved nodes into OnMoved calls, parents before children. During that walk a
 * second, cached form of world placement serves NodeMove::TransformPoint. Changes of parent or
 * activity end in Engine::SyncTree, and a new component goes through SyncComponent, when an engine
 * exists.
 */
#include "platform/core/Node.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SpawnPool.h"

namespace engine {

Node::Node(std::string name, Scene* scene, Node* parent)
    : name_(std::move(name)), scene_(scene), parent_(parent) {}

Node::~Node() {
    // Must happen before the node goes away, because moved_ holds raw pointers and would otherwise
    // keep a dangling one.
    ForgetMove();
    // Components first: their teardown may still look at the children.
    while (!components_.empty()) {
        components_.pop_back();
    }
    while (!children_.empty()) {
        children_.pop_back();
    }
}

// Removes in constant time by moving the last entry into this node's slot. The order matters when
// this node is itself the last entry: its slot is rewritten first, so clearing movedSlot_ has to
// come at the end.
void Node::ForgetMove() {
    if (movedSlot_ < 0) {
        return;
    }
    Node* last = moved_.back();
    moved_[movedSlot_] = last;
    last->movedSlot_ = movedSlot_;
    moved_.pop_back();
    movedSlot_ = -1;
}

void Node::DeliverMoves() {
    if (moved_.empty()) {
        return;
    }
    // A node under another moved node is covered by that one's walk: walk each moved subtree once.
    // Cleared when: each call, after use.
    static std::vector<Node*> tops;
    for (Node* node : moved_) {
        bool covered = false;
        for (const Node* up = node->parent_; up && !covered; up = up->parent_) {
            // A slot of 0 or more marks a node as listed, so the slots can be cleared only after
            // all the tops have been found.
            covered = up->movedSlot_ >= 0;
        }
        if (!covered) {
            tops.push_back(node);
        }
    }
    // List and slots are reset before any OnMoved runs, so a node listed during the walk is kept
    // for the next call instead of being wiped by this clear.
    for (Node* node : moved_) {
        node->movedSlot_ = -1;
    }
    moved_.clear();
    // Moved parts of one character often sit side by side in the list under a parent that stayed
    // put: its world rotation and chain version are worked out once for the run of them.
    const Node* lastParent = nullptr;
    NodeMove parentMove;
    for (Node* top : tops) {
        // The move of an inactive subtree is dropped here, not postponed; SetActive makes up for
        // the stale cached placement when the node is switched on.
        if (!top->IsActiveInHierarchy()) {
            continue;
        }
        if (!top->parent_) {
            top->DeliverMovesInTree(NodeMove{top->localRotation_, top->transformVersion_, top});
            continue;
        }
        if (top->parent_ != lastParent) {
            lastParent = top->parent_;
            parentMove = NodeMove{lastParent->Rotation(), 0};
            for (const Node* at = lastParent; at; at = at->parent_) {
                // The chain version is the sum of the versions from a node up to its root. With 3
                // on the root, 5 on the parent and 2 on the top node, parentMove carries 8 and the
                // top receives 10.
                parentMove.chainVersion += at->transformVersion_;
            }
        }
        // As Rotation() composes it, parent first: the same rotation to the last bit.
        top->DeliverMovesInTree(NodeMove{parentMove.rotation * top->localRotation_,
                                         parentMove.chainVersion + top->transformVersion_, top});
    }
    tops.clear();
}

void Node::DeliverMovesInTree(const NodeMove& move) {
    // Dropped before the components are told, so a point they transform in OnMoved cannot come
    // from the old placement. Since parents are visited first, a child that asks for its parent's
    // kept placement also gets a fresh one.
    worldKept_ = false;
    for (const auto& component : components_) {
        if (component->followsPlacement_) {
            component->OnMoved(move);
        }
    }
    for (const auto& child : children_) {
        if (child->active_) {
            // As Rotation() composes it, parent first: the same rotation to the last bit.
            child->DeliverMovesInTree(NodeMove{move.rotation * child->localRotation_,
                                               move.chainVersion + child->transformVersion_, child.get()});
        }
    }
}

// Only the walk that delivers moves reads this, so a node kept since an earlier walk is still
// right: neither it nor a parent has moved since, or the walk would have dropped it first.
const Node& Node::KeptWorld() const {
    // The climb stops at the first ancestor that is still kept, so siblings share the work done
    // for their parent.
    if (worldKept_) {
        return *this;
    }
    // The columns hold rotation times scale. For an unrotated parent at x = 10 with scale 2 and a
    // child at local x = 1 with scale 1, the child keeps origin x = 12 and axes of length 2.
    glm::mat3 axes = glm::mat3_cast(localRotation_);
    axes[0] *= localScale_.x;
    axes[1] *= localScale_.y;
    axes[2] *= localScale_.z;
    if (parent_) {
        const Node& up = parent_->KeptWorld();
        keptWorldAxes_ = up.keptWorldAxes_ * axes;
        keptWorldOrigin_ = up.keptWorldOrigin_ + up.keptWorldAxes_ * localPosition_;
    } else {
        keptWorldAxes_ = axes;
        keptWorldOrigin_ = localPosition_;
    }
    worldKept_ = true;
    return *this;
}

// Reaches inactive children too, unlike the delivery walk, since those are the ones whose kept
// placement may be out of date.
void Node::DropKeptWorldInTree() {
    worldKept_ = false;
    for (const auto& child : children_) {
        child->DropKeptWorldInTree();
    }
}

// The moved node itself is usually a leaf with one collider: one step into its parent's kept
// placement costs less than working out and keeping its own axes.
glm::vec3 NodeMove::TransformPoint(glm::vec3 local) const {
    if (node->worldKept_) {
        return node->keptWorldOrigin_ + node->keptWorldAxes_ * local;
    }
    // Scale, then rotation, then position takes the point into the parent's space. With a parent
    // at x = 10 and scale 2 and this node at x = 1, local x = 1 becomes 2 here and 14 in the
    // world, the same as the kept branch gives.
    const glm::vec3 inParent = node->localPosition_ + node->localRotation_ * (node->localScale_ * local);
    if (!node->parent_) {
        return inParent;
    }
    const Node& up = node->parent_->KeptWorld();
    return up.keptWorldOrigin_ + up.keptWorldAxes_ * inParent;
}

std::string Node::Path() const {
    std::string path;
    WritePath(path);
    return path;
}

void Node::WritePath(std::string& into) const {
    if (parent_) {
        parent_->WritePath(into);
        into += '/';
    } else {
        // The root clears the buffer before names are appended on the way back down, so a caller
        // can reuse a string that still holds text. A node "Hand" under root "Arm" gives
        // "Arm/Hand".
        into.clear();
    }
    into += name_;
}

// ---------------------------------------------------------------- tree

Node& Node::CreateChild(std::string name) {
    children_.push_back(std::unique_ptr<Node>(new Node(std::move(name), scene_, this)));
    return *children_.back();
}

void Node::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) {
        child->SetSceneRecursive(scene);
    }
}

void Node::SetParent(Node* newParent, bool keepWorld) {
    if (newParent == parent_ || newParent == this) {
        return;
    }
    for (Node* at = newParent; at; at = at->parent_) {
        if (at == this) {
            return;  // a node cannot move under its own descendant
        }
    }
    // World placement is read while the old parent is still linked, because these calls climb
    // parent_.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();

    std::unique_ptr<Node> owned;
    if (parent_) {
        auto it = std::find_if(parent_->children_.begin(), parent_->children_.end(),
                               [&](const auto& child) { return child.get() == this; });
        owned = std::move(*it);
        parent_->children_.erase(it);
    } else if (scene_) {
        owned = scene_->ReleaseRoot(*this);
    }
    // A node that neither a parent nor a scene hands over cannot be moved, and it is left with its
    // links unchanged.
    if (!owned) {
        return;
    }
    parent_ = newParent;
    if (newParent) {
        if (newParent->scene_ != scene_) {
            SetSceneRecursive(newParent->scene_);
        }
        newParent->children_.push_back(std::move(owned));
    } else {
        scene_->AdoptRoot(std::move(owned));
    }
    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // LossyScale multiplies component by component, so dividing by the parent's value restores
        // it: world scale 6 under a parent of 2 gives local 3. The floor of 1e-6 avoids dividing
        // by zero under a flattened parent.
        const glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
        SetLocalScale(worldScale / glm::max(parentScale, glm::vec3(1e-6f)));
    }
    // Needed even without keepWorld: the local values stay the same then, but the world placement
    // follows the new parent.
    Touch();
    if (Engine::Exists()) {
        // The new ancestors may differ in activity from the old ones, which changes whether this
        // subtree counts as active.
        Engine::Get().SyncTree(*this);
    }
}

Node* Node::Child(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return children_[index].get();
}

Node* Node::Child(std::string_view name) const {
    for (const auto& child : children_) {
        // A node being destroyed is skipped, so a replacement with the same name is found while
        // the old one is still in the list. Lookup by index does not skip it.
        if (child->name_ == name && !child->destroying_) {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : children_) {
        if (child->name_ != head || child->destroying_) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return child.get();
        }
        // If the rest of the path is not found here, the search goes on to later siblings of the
        // same name. For "Arm/Hand" with two "Arm" children, the second is tried when the first
        // has no "Hand".
        if (Node* found = child->Find(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

int Node::SiblingIndex() const {
    if (!parent_) {
        if (!scene_) {
            return 0;
        }
        const auto& roots = scene_->roots();
        for (size_t i = 0; i < roots.size(); ++i) {
            if (roots[i].get() == this) {
                return static_cast<int>(i);
            }
        }
        return 0;
    }
    for (size_t i = 0; i < parent_->children_.size(); ++i) {
        if (parent_->children_[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) {
        return;
    }
    auto& siblings = parent_->children_;
    // Found before the pointer is moved out, since SiblingIndex compares the owned pointers and
    // would no longer find this node.
    const int from = SiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    std::unique_ptr<Node> owned = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    // The index is the final position, counted after removal: moving B to 3 in A B C D leaves A C
    // D, then gives A C D B.
    siblings.insert(siblings.begin() + index, std::move(owned));
}

// ---------------------------------------------------------------- activity

bool Node::IsActiveInHierarchy() const {
    for (const Node* at = this; at; at = at->parent_) {
        if (!at->active_) {
            return false;
        }
    }
    return true;
}

void Node::SetActive(bool active) {
    if (active_ == active) {
        return;
    }
    active_ = active;
    if (active) {
        // Delivery walks pass over inactive nodes, so this subtree may hold world placement from
        // before a parent moved. It must be dropped before the subtree takes part in a walk again.
        DropKeptWorldInTree();
    }
    if (Engine::Exists()) {
        Engine::Get().SyncTree(*this);
    }
}

Component& Node::Attach(std::unique_ptr<Component> component) {
    component->node_ = this;
    components_.push_back(std::move(component));
    // Refers to the component itself, not to its slot in the vector, so it stays valid if the list
    // grows during SyncComponent.
    Component& attached = *components_.back();
    if (Engine::Exists()) {
        Engine::Get().SyncComponent(attached);
    }
    return attached;
}

// ---------------------------------------------------------------- transform

glm::quat Node::EulerToQuat(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Applied to a vector, the turn is about Z first, then X, then Y. Degrees (0, 90, 0) turn the
    // forward direction from -Z to -X.
    return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

glm::vec3 Node::QuatToEuler(glm::quat rotation) {
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), yaw, pitch, roll);
    glm::vec3 degrees = glm::degrees(glm::vec3(pitch, yaw, roll));
    // Report angles in [0, 360) as designers read them.
    for (int i = 0; i < 3; ++i) {
        while (degrees[i] < 0.0f) {
            degrees[i] += 360.0f;
        }
        // Runs second for a reason: a tiny negative angle plus 360 can round to exactly 360 in a
        // float, and this brings it back to 0.
        while (degrees[i] >= 360.0f) {
            degrees[i] -= 360.0f;
        }
    }
    return degrees;
}

void Node::SetLocalPosition(glm::vec3 position) {
    localPosition_ = position;
    Touch();
}

void Node::SetLocalRotation(glm::quat rotation) {
    // Normalized on every store, so rounding errors from repeated turns do not build up into a
    // rotation that also scales.
    localRotation_ = glm::normalize(rotation);
    Touch();
}

void Node::SetLocalScale(glm::vec3 scale) {
    localScale_ = scale;
    Touch();
}

glm::vec3 Node::LocalEulerAngles() const {
    return QuatToEuler(localRotation_);
}
void Node::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

glm::mat4 Node::LocalMatrix() const {
    glm::mat4 m = glm::mat4_cast(localRotation_);
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = glm::vec4(localPosition_, 1.0f);
    return m;
}

glm::mat4 Node::ParentMatrix() const {
    return parent_ ? parent_->WorldMatrix() : glm::mat4(1.0f);
}

glm::mat4 Node::WorldMatrix() const {
    return ParentMatrix() * LocalMatrix();
}

glm::vec3 Node::Position() const {
    // The local position is a point in the parent's space, so this node's own rotation and scale
    // play no part.
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Node::SetPosition(glm::vec3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

glm::quat Node::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Node::SetRotation(glm::quat rotation) {
    // Solves parent * local = rotation for the local part; the inverse has to stand on the left
    // because rotations do not commute.
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

glm::vec3 Node::EulerAngles() const {
    return QuatToEuler(Rotation());
}
void Node::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(EulerToQuat(degrees));
}

glm::vec3 Node::LossyScale() const {
    // A per-axis product that ignores rotation, so it is only approximate when a turned child sits
    // under a parent scaled unevenly.
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

glm::vec3 Node::Forward() const {
    return Rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
}
glm::vec3 Node::Right() const {
    return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}
glm::vec3 Node::Up() const {
    return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

// Level by level rather than through the world matrix: the same point, without building and
// multiplying a 4x4 matrix for every parent (physics asks this for every collider, every step).
glm::vec3 Node::TransformPoint(glm::vec3 local) const {
    const glm::vec3 inParent = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undone level by level from the root down, as TransformPoint is done from the node up: no 4x4
// matrix built and inverted per parent (a node moved along a path asks this every frame).
glm::vec3 Node::InverseTransformPoint(glm::vec3 world) const {
    const glm::vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    // Undoes position, rotation and scale in the reverse of the order TransformPoint applies them,
    // and needs nonzero scale on each axis. A parent at x = 10 with scale 2 takes world x = 14 to
    // (14 - 10) / 2 = 2.
    return (glm::inverse(localRotation_) * (inParent - localPosition_)) / localScale_;
}

glm::vec3 Node::TransformDirection(glm::vec3 local) const {
    // Rotation only: the length of the direction is kept, whatever the scale of the node or its
    // parents.
    return Rotation() * local;
}

void Node::LookAt(glm::vec3 target, glm::vec3 up) {
    const glm::vec3 direction = target - Position();
    // A target at the node's own position gives no direction, and normalizing it would produce
    // NaN, so the rotation is left as it is.
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    glm::vec3 forward = glm::normalize(direction);
    // An up vector almost parallel to the view, within about 2.6 degrees, cannot fix the roll.
    // Looking straight up or down with up on Y therefore uses Z instead.
    glm::vec3 safeUp = std::abs(glm::dot(forward, glm::normalize(up))) > 0.999f ? glm::vec3(0, 0, 1) : up;
    SetRotation(glm::quatLookAt(forward, safeUp));
}

void Node::Translate(glm::vec3 delta, bool inWorld) {
    SetPosition(Position() + (inWorld ? delta : Rotation() * delta));
}

void Node::Rotate(glm::vec3 degrees, bool inWorld) {
    const glm::quat turn = EulerToQuat(degrees);
    // Multiplying on the left turns about the world axes, and on the right about the node's own
    // axes.
    if (inWorld) {
        SetRotation(turn * Rotation());
    } else {
        SetLocalRotation(localRotation_ * turn);
    }
}

}  // namespace engine
