/*
 * Keeps built node trees for reuse. Remember stores a tree's shape on its root, KeepOrDrop checks
 * a returned tree against that record and shelves it, and Take hands back the latest one kept with
 * its recorded values restored. Recording, checking and restoring share one parent-first walk, so
 * the nth node visited pairs with the nth recorded part.
 */
#include "platform/core/SpawnPool.h"

#include "platform/core/Component.h"
#include "platform/core/Node.h"

namespace engine {
namespace {

// A node, then its children's subtrees: the order a shape is taken and given back in.
template <class NodeType, class Visit>
void Walk(NodeType& node, const Visit& visit) {
    visit(node);
    for (const auto& child : node.children()) {
        Walk(*child, visit);
    }
}

}  // namespace

SpawnPool::~SpawnPool() = default;

void SpawnPool::Remember(const std::shared_ptr<SpawnPool>& pool, Node& root) {
    auto shape = std::make_unique<SpawnedShape>();
    shape->pool = pool;
    Walk(root, [&shape](Node& node) {
        SpawnedShape::Part part;
        part.name = node.name_;
        part.active = node.active_;
        part.localPosition = node.localPosition_;
        part.localRotation = node.localRotation_;
        part.localScale = node.localScale_;
        part.childCount = node.children_.size();
        for (const auto& owned : node.components_) {
            const Component& component = *owned;
            // typeid on a reference gives the component's dynamic type, and type_info objects last
            // for the whole program, so the pointer stays good.
            part.componentTypes.push_back(&typeid(component));
            part.componentsEnabled.push_back(component.enabled_);
        }
        shape->parts.push_back(std::move(part));
    });
    root.pooled_ = std::move(shape);
}

// Takes ownership either way: on the early return the tree is destroyed with `root`. The record
// only refers weakly to its pool, so a tree that outlives the pool is dropped too.
void SpawnPool::KeepOrDrop(std::unique_ptr<Node> root) {
    const SpawnedShape* shape = root ? root->pooled_.get() : nullptr;
    const std::shared_ptr<SpawnPool> pool = shape ? shape->pool.lock() : nullptr;
    if (!pool || !HasItsShape(*root)) {
        return;
    }
    Retire(*root);
    pool->kept_.push_back(std::move(root));
}

// The tree comes back with no parent or scene, which the caller has to supply; nullptr means
// nothing usable was kept.
std::unique_ptr<Node> SpawnPool::Take() {
    while (!kept_.empty()) {
        std::unique_ptr<Node> root = std::move(kept_.back());
        kept_.pop_back();
        // An app that started since gave every identity of the one before to new objects.
        if (Object::Resolve(root->id()) == root.get()) {
            Rewind(*root);
            return root;
        }
    }
    return nullptr;
}

// Compares structure only, not names or transforms, since Rewind overwrites those. For a root with
// two leaves the recorded child counts are 2, 0, 0; if the first leaf gained a child, its 1
// against 0 fails the match.
bool SpawnPool::HasItsShape(const Node& root) {
    const std::vector<SpawnedShape::Part>& parts = root.pooled_->parts;
    size_t at = 0;
    bool same = true;
    Walk(root, [&](const Node& node) {
        if (!same || at >= parts.size()) {
            same = false;
            return;
        }
        const SpawnedShape::Part& part = parts[at++];
        same =
            node.children_.size() == part.childCount && node.components_.size() == part.componentTypes.size();
        for (size_t i = 0; same && i < node.components_.size(); ++i) {
            const Component& component = *node.components_[i];
            same = typeid(component) == *part.componentTypes[i];
        }
    });
    return same && at == parts.size();
}

void SpawnPool::Retire(Node& root) {
    root.parent_ = nullptr;
    Walk(root, [](Node& node) {
        // Ids die now, as a deleted object's would: whatever still holds one finds nothing.
        node.TakeNewId();
        node.ForgetMove();
        node.scene_ = nullptr;
        for (const auto& component : node.components_) {
            component->TakeNewId();
        }
    });
}

void SpawnPool::Rewind(Node& root) {
    const std::vector<SpawnedShape::Part>& parts = root.pooled_->parts;
    size_t at = 0;
    Walk(root, [&](Node& node) {
        // Unchecked indexing relies on HasItsShape having passed before the tree was kept.
        const SpawnedShape::Part& part = parts[at++];
        node.name_ = part.name;
        node.active_ = part.active;
        node.destroying_ = false;
        node.localPosition_ = part.localPosition;
        node.localRotation_ = part.localRotation;
        node.localScale_ = part.localScale;
        // The fields above were written directly, so this bumps the transform version and queues
        // the move as the setters would.
        node.Touch();
        for (size_t i = 0; i < node.components_.size(); ++i) {
            Component& component = *node.components_[i];
            component.enabled_ = part.componentsEnabled[i];
            component.firstActiveDone_ = false;
            component.delivered_ = false;
            component.started_ = false;
            component.startQueued_ = false;
            component.destroying_ = false;
        }
    });
}

}  // namespace engine
