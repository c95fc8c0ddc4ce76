/*
 * Compares the vehicle's position with last frame's and sets its wheels' speed to match.
 */
#include "content/gameplay/WheelsOnTheMove.h"

#include "missions/TyreRotation.h"
#include "platform/core/Node.h"

namespace content {

// Otherwise the first Update would measure movement from the origin.
void WheelsOnTheMove::OnStart() {
    last_ = node().Position();
}

void WheelsOnTheMove::Update() {
    const glm::vec3 now = node().Position();
    const bool moving = glm::distance(now, last_) > 1e-4f;
    last_ = now;
    for (const auto& wheel : wheels) {
        if (TyreRotation* tyre = wheel.get()) {
            tyre->speed = moving ? turning : 0.0f;
        }
    }
}

}  // namespace content
