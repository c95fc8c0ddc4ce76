#include "platform/render/Light.h"

#include "platform/core/Engine.h"

namespace engine {

glm::vec3 Light::Direction() const {
    if (useNodeDirection) {
        return node().Forward();
    }
    const float length = glm::length(direction);
    return length > 1e-6f ? direction / length : glm::vec3(0, -1, 0);
}

Light* Light::Main() {
    if (!Engine::Exists()) {
        return nullptr;
    }
    // The first enabled one; FindFirst walks without collecting, and skips inactive nodes.
    Light* found = FindFirst<Light>();
    if (found && found->enabled()) {
        return found;
    }
    for (Light* other : FindAll<Light>()) {
        if (other->IsActiveAndEnabled()) {
            return other;
        }
    }
    return nullptr;
}

}  // namespace engine
