#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

// The environment's wind, which bullets in flight drift with. One per mission environment; the
// game never changes it.
class WindHolder : public Component {
  public:
    WindHolder() = default;
    explicit WindHolder(glm::vec3 wind) : wind(wind) {}
    ~WindHolder() override;

    // Metres per second, world axes (the air moves this way).
    glm::vec3 wind{0.0f};

    // The wind of the first holder enabled on an active node, or still air.
    static glm::vec3 Current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
