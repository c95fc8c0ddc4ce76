/*
 * Keeps a scene's root nodes in the order they were made or adopted, finds nodes by path, and
 * moves roots in and out by handing over their unique_ptr.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Node.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Children before parents, last made first, so back-pointers never dangle mid-teardown.
    while (!roots_.empty()) {
        roots_.pop_back();
    }
}

Node& Scene::CreateNode(std::string name) {
    roots_.push_back(std::unique_ptr<Node>(new Node(std::move(name), this, nullptr)));
    return *roots_.back();
}

// For "Canvas/Play", head is "Canvas" and the matching root searches for "Play"; without a slash,
// head is the whole path. Root names may repeat, so a miss under one root goes on to the next.
Node* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name() == head && !root->IsBeingDestroyed()) {
            if (slash == std::string_view::npos) {
                return root.get();
            }
            if (Node* found = root->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

void Scene::AdoptRoot(std::unique_ptr<Node> node) {
    roots_.push_back(std::move(node));
}

std::unique_ptr<Node> Scene::ReleaseRoot(Node& node) {
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](const auto& root) { return root.get() == &node; });
    if (it == roots_.end()) {
        return nullptr;
    }
    // Takes ownership before the erase, which would otherwise destroy the node.
    std::unique_ptr<Node> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

}  // namespace engine
