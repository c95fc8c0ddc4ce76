#pragma once

#include "platform/core/Component.h"

// Bound to a button: hides the component's own object.
class HideGameobject : public engine::Component {
  public:
    void HideThis();
};
