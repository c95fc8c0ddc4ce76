#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Node;

// An object template: a function that fills a fresh node with its parts and components.
struct Template {
    std::string name;
    std::function<void(Node& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

// Builds a fresh copy of the template at a world position and rotation, under
// `parent` or as a root of the active scene. Its hooks fire once it is whole.
Node& Spawn(const Template& objectTemplate, glm::vec3 position = glm::vec3(0.0f),
            glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f), Node* parent = nullptr);

}  // namespace engine
