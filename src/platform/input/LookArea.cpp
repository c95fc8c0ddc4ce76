#include "platform/input/LookArea.h"

#include "platform/input/TouchInput.h"

namespace engine {
namespace {
constexpr int kMousePointer = 0;
}

void LookArea::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (event.pointerId == kMousePointer) {
        mouseTravel_ = 0.0f;
    }
}

void LookArea::OnDrag(const PointerEvent& event) {
    if (event.pointerId == kMousePointer) {
        mouseTravel_ += glm::length(event.delta);
    }
    Turn(event.delta);
}

void LookArea::OnPointerUp(const PointerEvent& event) {
    Turn(event.delta);
    Selectable::OnPointerUp(event);
    if (event.pointerId == kMousePointer && mouseClickFires &&
        mouseTravel_ + glm::length(event.delta) <= clickSlop) {
        // Pressed and let go before the next frame: the game sees one frame of Fire1 held.
        TouchInput& input = TouchInput::Get();
        input.PressButton("Fire1");
        input.ReleaseButton("Fire1");
    }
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
