#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class DamageManager;

// Keeps the play screen's "Alive" and "Killed" counts: every enemy of the mission is counted in
// when play starts and counted out once, the frame he falls (his body goes a second later).
class EnemyTally : public engine::Component {
  public:
    std::vector<engine::Ref<DamageManager>> enemies;

    void OnStart() override;
    void Update() override;

  private:
    // Cleared when: never within an attempt; one flag per entry of `enemies`.
    std::vector<bool> counted_;
};
