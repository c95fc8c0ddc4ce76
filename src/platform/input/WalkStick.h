#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Node;

// A thumb stick for walking: the finger's offset from where it landed, over `radius`, becomes
// "Horizontal" and "Vertical" (shortened to 1). One finger drives it at a time.
class WalkStick : public Selectable {
  public:
    float radius = 90.0f;  // canvas units for a full push
    // The knob drawn under the thumb (anchored at the stick's centre); may be empty.
    Ref<Node> knob;

    glm::vec2 value() const { return value_; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDisable() override;

  private:
    void Push(glm::vec2 offset);
    void Centre();

    // Cleared when: the finger lifts, or the stick is hidden.
    int finger_ = -1;
    glm::vec2 value_{0.0f};
};

}  // namespace engine
