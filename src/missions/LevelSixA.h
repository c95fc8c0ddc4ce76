#pragma once

#include <vector>

#include "missions/MissionScript.h"
#include "platform/pathmover/PathMover.h"
#include "platform/ui/Slider.h"

// Two targets by a van; scene events (the van leaves) call LevelFailed.
class LevelSixA : public MissionScript {
  public:
    LevelSixA();

    engine::Ref<DamageManager> enemy1;
    engine::Ref<DamageManager> enemy2;
    // Latches: they only ever go from false to true within an attempt.
    bool check = false;

    void Update() override;
    void LevelFailed();
};
