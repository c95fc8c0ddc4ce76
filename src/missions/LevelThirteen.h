#pragma once

#include <vector>

#include "missions/MissionScript.h"
#include "platform/pathmover/PathMover.h"
#include "platform/ui/Slider.h"

// Four gunmen fire on four officers.
class LevelThirteen : public MissionScript {
  public:
    LevelThirteen();

    engine::Ref<DamageManager> enemy1;
    engine::Ref<DamageManager> enemy2;
    engine::Ref<DamageManager> enemy3;
    engine::Ref<DamageManager> enemy4;
    engine::Ref<DamageManager> police1;
    engine::Ref<DamageManager> police2;
    engine::Ref<DamageManager> police3;
    engine::Ref<DamageManager> police4;
    engine::Ref<engine::Slider> police1Slider;
    engine::Ref<engine::Slider> police2Slider;
    engine::Ref<engine::Slider> police3Slider;
    engine::Ref<engine::Slider> police4Slider;
    // Latches: they only ever go from false to true within an attempt.
    bool check = false;

    void Update() override;
};
