#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Node;
}

namespace content {

// Keeps the scope picture clear: while the scope is up, the play screen's reading matter (the hint
// line, the tutorial, the information line) fades out and the advert banner is masked; all of it
// comes back when the scope comes down. Only looks: what the mission manager shows or hides stays
// its own affair.
class ScopeClearance : public engine::Component {
  public:
    engine::Ref<engine::Node> scope;                  // the scope overlay
    std::vector<engine::Ref<engine::Node>> readings;  // faded out while it is up

    void Update() override;
    void OnDisable() override;

  private:
    void Clear(bool scoped);

    // Cleared when: the scope comes down, or the screen is hidden.
    bool cleared_ = false;
};

}  // namespace content
