#pragma once

#include "platform/ui/UiTypes.h"

class PlayerUIManager;
class SenstivitySettings;

namespace engine {
class Node;
struct RectSpec;
}  // namespace engine

namespace content {

// The gameplay screen's controls: the look area under everything, the scope and breathing-noise
// overlays, the zoom slider, fire, hold-breath with its meter, reload, next rifle and the walk stick.
// The scope, the noise and the slider are registered on the player UI manager, where the rifle and
// the input controller pick them up.
class GameplayControls {
  public:
    static void Build(engine::Node& screen, PlayerUIManager& ui);

    // The faces of the round controls: FIRE's, and every other's.
    static constexpr engine::Color kFireColor{0.78f, 0.2f, 0.14f, 0.8f};
    static constexpr engine::Color kControlColor{0.08f, 0.1f, 0.12f, 0.55f};
};

// A look-sensitivity panel (label, slider 1..10, value) for a settings screen such as the pause
// screen; the returned settings go into the mission manager's `sensitivity` field.
SenstivitySettings& BuildSensitivityPanel(engine::Node& parent, const engine::RectSpec& rect);

}  // namespace content
