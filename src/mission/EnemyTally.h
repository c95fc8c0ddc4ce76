#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class DamageManager;

// Keeps the play screen's alive and killed counters: each target counts as alive
// once the mission starts and as killed the frame it falls.
class EnemyTally : public engine::Component {
  public:
    std::vector<engine::Ref<DamageManager>> targets;

    void OnStart() override;
    void Update() override;

  private:
    // Cleared when: the mission object is rebuilt with its scene.
    std::vector<bool> counted_;
};
