#pragma once

#include <vector>

#include "missions/MissionScript.h"
#include "platform/pathmover/PathMover.h"
#include "platform/ui/Slider.h"

// Two dealers among shoppers.
class LevelThree : public MissionScript {
  public:
    LevelThree();

    engine::Ref<DamageManager> enemyOne;
    engine::Ref<DamageManager> enemyTwo;
    engine::Ref<DamageManager> civialianOne;
    engine::Ref<DamageManager> civialianTwo;
    // Latches: they only ever go from false to true within an attempt.
    bool check = false;

    void Update() override;
};
