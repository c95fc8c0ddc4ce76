#pragma once

#include "platform/core/Component.h"

// A developer's check of the tick arithmetic: pressing Space logs how many
// ticks twelve hours make, and that span in hours. It changes nothing else.
// Kept for the design: no scene places it.
class TimeTesting : public engine::Component {
  public:
    void Update() override;
};
