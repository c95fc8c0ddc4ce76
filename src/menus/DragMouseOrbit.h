#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Node;
}

// The shop's preview camera: a drag turns it about the rifle, the wheel or a
// pinch moves it nearer, and the turn coasts to a stop after the finger lifts.
class DragMouseOrbit : public engine::Component {
  public:
    engine::Ref<engine::Node> targetToLook;
    float distance = 5.0f;
    float xSpeed = 120.0f;
    float ySpeed = 120.0f;
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    float distanceMin = 0.5f;
    float distanceMax = 15.0f;
    float smoothTime = 2.0f;
    // Moves the camera to its right by this share of its distance, so the target sits left of the
    // picture's centre by the same part of the view at every distance (0: centred).
    float sideShift = 0.0f;
    // Cleared when: the camera is made (read back from its own rotation when first active).
    float rotationYAxis = 0.0f;
    float rotationXAxis = 0.0f;
    float velocityX = 0.0f;
    float velocityY = 0.0f;

    void SetTarget(engine::Ref<engine::Node> target) { targetToLook = target; }

    void OnFirstActive() override;
    void PostUpdate() override;

    // Pitch is stored as a designer reads it, positive looking down on the target.
    static float ClampAngle(float angle, float min, float max);
};
