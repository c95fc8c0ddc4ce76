#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Camera;
class Environment;
class Light;
class MeshRenderer;
class Node;

// What one frame draws of the 3D world, gathered in one walk over the loaded scenes.
struct SceneSnapshot {
    struct Item {
        const MeshRenderer* renderer;
        glm::mat4 world;
        const Node* root;  // the top of its node's tree: a character, a vehicle, the player's rifle
    };
    std::vector<Item> items;
    Camera* camera = nullptr;
    Light* light = nullptr;
    Environment* environment = nullptr;

    // Reuses the vectors' storage.
    void Gather();

  private:
    void Visit(Node& node, const glm::mat4& parentWorld, const Node& root);
};

}  // namespace engine
