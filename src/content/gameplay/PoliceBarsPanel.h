#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Node;
}

namespace content {

// The officers' health bars sit above the scope's mask so they stay in sight while aiming, and
// so they show only while play is live, not over the briefing, pause or outcome screens.
class PoliceBarsPanel : public engine::Component {
  public:
    engine::Ref<engine::Node> bars;

    void Update() override;
};

}  // namespace content
