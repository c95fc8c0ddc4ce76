#pragma once

#include <vector>

#include "missions/MissionScript.h"
#include "platform/pathmover/PathMover.h"
#include "platform/ui/Slider.h"

// The target lunches with a civilian.
class LevelFiveA : public MissionScript {
  public:
    LevelFiveA();

    engine::Ref<DamageManager> enemy;
    engine::Ref<DamageManager> civilian;
    // Latches: they only ever go from false to true within an attempt.
    bool check = false;
    bool check2 = false;

    void Update() override;
};
