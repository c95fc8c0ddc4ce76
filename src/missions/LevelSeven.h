#pragma once

#include <vector>

#include "missions/MissionScript.h"
#include "platform/pathmover/PathMover.h"
#include "platform/ui/Slider.h"

// Three targets scatter at the first shot among pedestrians.
class LevelSeven : public MissionScript {
  public:
    LevelSeven();

    engine::Ref<DamageManager> enemy1;
    engine::Ref<DamageManager> enemy2;
    engine::Ref<DamageManager> enemy3;
    engine::Ref<DamageManager> civilian1;
    engine::Ref<DamageManager> civilian2;
    float runningSpeed = 5.0f;
    // Latches: they only ever go from false to true within an attempt.
    bool check = false;
    bool check2 = false;

    void Update() override;
    void LevelFail();
};
