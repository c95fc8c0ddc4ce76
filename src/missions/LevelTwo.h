#pragma once

#include <vector>

#include "missions/MissionScript.h"
#include "platform/pathmover/PathMover.h"
#include "platform/ui/Slider.h"

// One target; scene events (he reaches his car) call LevelFail.
class LevelTwo : public MissionScript {
  public:
    LevelTwo();

    engine::Ref<DamageManager> enemy;
    // Latches: they only ever go from false to true within an attempt.
    bool enemyCheck = false;

    void Update() override;
    void LevelFail();
};
