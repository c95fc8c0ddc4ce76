#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class TyreRotation;

namespace content {

// A vehicle that waits on its route (a van at the kerb, a getaway car with its engine running)
// turns its wheels only while it really moves.
class WheelsOnTheMove : public engine::Component {
  public:
    std::vector<engine::Ref<TyreRotation>> wheels;
    float turning = 12.0f;  // degrees per frame while moving

    void OnStart() override;
    void Update() override;

  private:
    // Cleared when: never; where the vehicle stood last frame.
    glm::vec3 last_{0.0f};
};

}  // namespace content
