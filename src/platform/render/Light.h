#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

// The sun: a directional light shining along its node's forward (-Z) unless
// `useNodeDirection` is off. The first enabled light lights the scene.
class Light : public Component {
  public:
    glm::vec3 direction = glm::normalize(glm::vec3(-0.4f, -0.8f, -0.45f));
    bool useNodeDirection = false;
    glm::vec3 color{1.0f, 0.92f, 0.78f};  // warm afternoon light
    float intensity = 0.85f;
    bool castShadows = true;

    // World direction the light travels in.
    glm::vec3 Direction() const;
    static Light* Main();
};

}  // namespace engine
