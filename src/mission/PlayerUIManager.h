#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Node;
class Slider;
}  // namespace engine

// The registry of the player's scope interface, where the input controller and
// the rifle pick up the scope overlay, the noise overlay and the zoom slider.
class PlayerUIManager : public engine::Component {
  public:
    // The gameplay scene's registry (cleared when the app starts; replaced by every newly opened scene).
    static engine::Ref<PlayerUIManager> instance;

    engine::Ref<engine::Node> scope;
    engine::Ref<engine::Node> noise;
    engine::Ref<engine::Slider> slider;

    void OnFirstActive() override;
};
