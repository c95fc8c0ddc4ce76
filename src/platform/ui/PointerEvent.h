#pragma once

#include <glm/glm.hpp>

namespace engine {

// One finger (or the mouse, pointer 0) as a control sees it.
struct PointerEvent {
    int pointerId = 0;
    glm::vec2 screenPosition{0.0f};  // pixels
    glm::vec2 position{0.0f};        // canvas units of the control's canvas
    glm::vec2 delta{0.0f};           // canvas units moved since the last event of this pointer
    glm::vec2 pressPosition{0.0f};   // canvas units where the press began
};

}  // namespace engine
