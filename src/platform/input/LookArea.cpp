#include "platform/input/LookArea.h"

#include "platform/input/TouchInput.h"

namespace engine {

void LookArea::OnDrag(const PointerEvent& event) {
    Turn(event.delta);
}

void LookArea::OnPointerUp(const PointerEvent& event) {
    Turn(event.delta);
    Selectable::OnPointerUp(event);
}

void LookArea::Turn(glm::vec2 delta) {
    if (delta == glm::vec2(0.0f)) {
        return;
    }
    TouchInput& input = TouchInput::Get();
    input.AddAxisDelta("Mouse X", delta.x * unitsPerCanvasUnit);
    // Canvas y runs down the screen; pushing the finger up looks up.
    input.AddAxisDelta("Mouse Y", (invertY ? delta.y : -delta.y) * unitsPerCanvasUnit);
}

}  // namespace engine
