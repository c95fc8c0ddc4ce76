#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Node;
class SpawnPool;

// What a pooled instance was when its template built it, node by node in the order the tree is
// walked (a node, then its children's subtrees), so it can come back exactly so.
struct SpawnedShape {
    // The pool the instance goes back to, while it exists.
    std::weak_ptr<SpawnPool> pool;
    struct Part {
        std::string name;
        bool active = true;
        glm::vec3 localPosition{0.0f};
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 localScale{1.0f};
        size_t childCount = 0;
        // The part's components, in their order: what each is and whether it was enabled.
        std::vector<const std::type_info*> componentTypes;
        std::vector<bool> componentsEnabled;
    };
    std::vector<Part> parts;
};

// The instances of one template that were destroyed, kept whole (nodes, components and the storage
// they hold) for its next spawns to hand out again instead of building new ones: a muzzle flash at
// every shot must not cost a steady frame its allocations. A kept instance comes back as it was
// built: every node and component under a new identity (a Ref to the old life stays dead), each
// node's name, activity and local placement and each component's enabled flag as the build left
// them, and every hook from OnFirstActive on as for a fresh one. Its components are not made again,
// so a template is pooled only when what its components hold never changes after the build. An
// instance that gained or lost parts while it lived is dropped instead, and so are instances kept
// from an earlier app.
class SpawnPool {
  public:
    SpawnPool() = default;
    ~SpawnPool();
    SpawnPool(const SpawnPool&) = delete;
    SpawnPool& operator=(const SpawnPool&) = delete;

    // Marks a freshly built instance as this pool's, remembering its shape: it comes back here when
    // it is destroyed.
    static void Remember(const std::shared_ptr<SpawnPool>& pool, Node& root);
    // A kept instance as it was built, outside any scene, or null when none is kept.
    std::unique_ptr<Node> Take();
    // Where a destroyed root goes: its components told OnDisable and OnDestroy, it is kept by its
    // pool when the pool still exists and it has the parts it was built with, else deleted.
    static void KeepOrDrop(std::unique_ptr<Node> root);

    int KeptCount() const { return static_cast<int>(kept_.size()); }

  private:
    static bool HasItsShape(const Node& root);
    static void Retire(Node& root);
    static void Rewind(Node& root);

    // Cleared when: the pool goes (with the template that made it), or by Take.
    std::vector<std::unique_ptr<Node>> kept_;
};

}  // namespace engine
