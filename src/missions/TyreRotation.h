#pragma once

#include "platform/core/Component.h"

// Spins a wheel about its own x axis by `speed` degrees every displayed frame.
class TyreRotation : public engine::Component {
  public:
    // Degrees per frame (so the spin follows the frame rate); 0 stops the wheel, negative spins backwards.
    float speed = 0.0f;

    explicit TyreRotation(float speed = 0.0f) : speed(speed) {}
    void Update() override;
};
