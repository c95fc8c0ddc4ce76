#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

// Owns a scene's root nodes. A scene is live once loaded: only then do its
// components receive hooks.
class Scene {
  public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool live() const { return live_; }

    Node& CreateNode(std::string name);
    const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
    // A node by its path from the scene root ("Canvas/MainMenu/Play").
    Node* Find(std::string_view path) const;

  private:
    friend class Node;
    friend class Engine;
    void AdoptRoot(std::unique_ptr<Node> node);
    std::unique_ptr<Node> ReleaseRoot(Node& node);

    std::string name_;
    int buildIndex_;
    bool live_ = false;
    std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace engine
