#pragma once

#include <vector>

#include "missions/MissionScript.h"
#include "platform/pathmover/PathMover.h"
#include "platform/ui/Slider.h"

// Five targets walk to a convoy and run while the player fires.
class LevelFifteen : public MissionScript {
  public:
    LevelFifteen();

    engine::Ref<DamageManager> enemy;
    engine::Ref<DamageManager> enemy1;
    engine::Ref<DamageManager> enemy2;
    engine::Ref<DamageManager> enemy3;
    engine::Ref<DamageManager> enemy4;
    // Latches: they only ever go from false to true within an attempt.
    bool check = false;

    void Update() override;
    void LevelFail();
};
