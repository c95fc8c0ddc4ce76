#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Node;

// What a ray or line cast struck. Valid within the call that got it: keep a Ref to hold on.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;  // from the ray's origin to `point`

    Node& node() const;
};

// Whether queries report triggers.
enum class TriggerQuery { Ignore, Collide };

}  // namespace engine
