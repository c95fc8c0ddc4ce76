#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiTypes.h"

namespace engine {

// Anything the UI renderer draws in a node's rect. Disabling the component hides
// it (and stops it taking pointers) without touching the node's children.
class Graphic : public Component {
  public:
    Color color = colors::kWhite;
    // Whether a pointer over this graphic is taken by the UI (and goes to the
    // nearest control on it or above it in the tree).
    bool raycastTarget = true;
    // Rounded corners in canvas units (0: square).
    float cornerRadius = 0.0f;
    // Drawn into the 3D world's picture, at its (possibly lowered) resolution and beneath the
    // rest of the UI, rather than over the window at full resolution: for large soft overlays
    // of the view (a lens frame, a vignette, rain) whose full-resolution blending would cost
    // more than the world. Never for text or controls, which must stay sharp.
    bool drawnWithWorld = false;

    // Set by the control that owns this graphic (pressed, disabled looks); the
    // renderer draws color * tint.
    Color tint = colors::kWhite;
    Color DrawColor() const;
};

}  // namespace engine
