#pragma once

#include <vector>

#include "missions/MissionScript.h"
#include "platform/pathmover/PathMover.h"
#include "platform/ui/Slider.h"

// Three foremen walk to the gate; scene events (one reaches it) call LevelFailed.
class LevelEleven : public MissionScript {
  public:
    LevelEleven();

    engine::Ref<DamageManager> enemy1;
    engine::Ref<DamageManager> enemy2;
    engine::Ref<DamageManager> enemy3;
    // Latches: they only ever go from false to true within an attempt.
    bool check = false;

    void Update() override;
    void LevelFailed();
};
