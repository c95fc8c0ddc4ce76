#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Node;
class SpawnPool;

// An object template: a function that fills a fresh node with its parts and components.
struct Template {
    std::string name;
    std::function<void(Node& root)> build;
    // Where its destroyed instances wait for the next Spawn (ReuseInstances); null: every Spawn
    // builds anew.
    std::shared_ptr<SpawnPool> pool = nullptr;

    explicit operator bool() const { return static_cast<bool>(build); }
};

// The template with a pool of its own, for one spawned again and again during play (a shot's
// flash): a destroyed instance is handed out again by a later Spawn instead of being rebuilt. Only
// for a template whose build makes the same instance every time, and whose components hold nothing
// that changes after the build (see SpawnPool).
Template ReuseInstances(Template objectTemplate);

// Builds a fresh copy of the template at a world position and rotation, under
// `parent` or as a root of the active scene. Its hooks fire once it is whole.
Node& Spawn(const Template& objectTemplate, glm::vec3 position = glm::vec3(0.0f),
            glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f), Node* parent = nullptr);

}  // namespace engine
