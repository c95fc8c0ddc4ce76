#pragma once

#include "platform/ui/Selectable.h"

namespace engine {

// The part of the screen that turns the view: drags on it become "Mouse X" / "Mouse Y". Sits under
// the other controls; every finger on it adds its own drag, so two-finger turning just adds up.
class LookArea : public Selectable {
  public:
    // Look units per canvas unit dragged (the kit turns by its sensitivity per unit).
    float unitsPerCanvasUnit = 0.05f;
    bool invertY = false;
    // A mouse click on the view (pointer 0, let go without dragging) fires one shot, so the desktop
    // plays with the left button; fingers keep to the fire button.
    bool mouseClickFires = true;
    // Canvas units a press may wander and still count as a click.
    float clickSlop = 6.0f;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

  private:
    void Turn(glm::vec2 delta);

    // How far the mouse has dragged since it pressed. Cleared when: the mouse presses.
    float mouseTravel_ = 0.0f;
};

}  // namespace engine
