#pragma once

#include <vector>

#include "missions/MissionScript.h"
#include "platform/pathmover/PathMover.h"
#include "platform/ui/Slider.h"

// A gunman, a hostage and a guard, each with its own latch.
class LevelFourA : public MissionScript {
  public:
    LevelFourA();

    engine::Ref<DamageManager> enemy;
    engine::Ref<DamageManager> hostage;
    engine::Ref<DamageManager> police;
    // Latches: they only ever go from false to true within an attempt.
    bool enemyCheck = false;
    bool hostageCheck = false;
    bool policeCheck = false;

    void Update() override;
};
