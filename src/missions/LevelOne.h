#pragma once

#include <vector>

#include "missions/MissionScript.h"
#include "platform/pathmover/PathMover.h"
#include "platform/ui/Slider.h"

// A gunman holds a hostage: kill him before the hostage dies.
class LevelOne : public MissionScript {
  public:
    LevelOne();

    engine::Ref<DamageManager> enemy;
    engine::Ref<DamageManager> hostage;
    // Latches: they only ever go from false to true within an attempt.
    bool enemyCheck = false;
    bool hostageCheck = false;

    void Update() override;
    void LevelFail();
};
