#pragma once

#include <vector>

#include "missions/MissionScript.h"
#include "platform/pathmover/PathMover.h"
#include "platform/ui/Slider.h"

// Two gunmen against two officers whose health bars drain.
class LevelTwoA : public MissionScript {
  public:
    LevelTwoA();

    engine::Ref<DamageManager> enemy1;
    engine::Ref<DamageManager> enemy2;
    engine::Ref<DamageManager> police1;
    engine::Ref<DamageManager> police2;
    engine::Ref<engine::Slider> police1Slider;
    engine::Ref<engine::Slider> police2Slider;
    // Latches: they only ever go from false to true within an attempt.
    bool check = false;

    void Update() override;
};
