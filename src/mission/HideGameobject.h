#pragma once

#include "platform/core/Component.h"

// Bound to a button: hides the component's own object.
// Kept for the design: no scene places it.
class HideGameobject : public engine::Component {
  public:
    void HideThis();
};
