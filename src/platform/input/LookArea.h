#pragma once

#include "platform/ui/Selectable.h"

namespace engine {

// The part of the screen that turns the view: drags on it become "Mouse X" / "Mouse Y". Sits under
// the other controls; every finger on it adds its own drag, so two-finger turning just adds up.
// It never fires, however short the drag: a nudge to fine-aim in the scope must stay a nudge.
class LookArea : public Selectable {
  public:
    // Look units per canvas unit dragged (the kit turns by its sensitivity per unit).
    float unitsPerCanvasUnit = 0.05f;
    bool invertY = false;

    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

  private:
    void Turn(glm::vec2 delta);
};

}  // namespace engine
