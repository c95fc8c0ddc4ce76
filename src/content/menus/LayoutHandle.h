#pragma once

#include <glm/glm.hpp>

#include "content/player/ControlLayout.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

namespace content {

class ControlLayoutEditor;

// The stand-in of one play-screen control in the layout editor: a finger on it picks it, and
// dragging carries it, held by the point the finger took.
class LayoutHandle final : public engine::Selectable {
  public:
    PlacedControl control = PlacedControl::Fire;
    engine::Ref<ControlLayoutEditor> editor;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

  private:
    // Cleared when: a press begins. The finger's offset from the control's centre, and which finger.
    glm::vec2 grab_{0.0f};
    int finger_ = -1;
};

}  // namespace content
