#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class PathMover;
}

// Holds a route that starts "now" until play begins: a walker or a vehicle that could reach its
// escape must not set off while the player is still reading the briefing.
class StartWithPlay : public engine::Component {
  public:
    engine::Ref<engine::PathMover> mover;

    void Update() override;
};
