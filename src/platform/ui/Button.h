#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

// Clicks when a pointer that pressed it lifts over it.
class Button : public Selectable {
  public:
    UiEvent<> onClick;

    // What a click does, for code that presses a button itself.
    void Press();

    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace engine
