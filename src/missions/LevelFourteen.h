#pragma once

#include <vector>

#include "missions/MissionScript.h"
#include "platform/pathmover/PathMover.h"
#include "platform/ui/Slider.h"

// The boss boards a helicopter, two guards ride a bus: each vehicle stops when its riders fall.
class LevelFourteen : public MissionScript {
  public:
    LevelFourteen();

    engine::Ref<DamageManager> enemy1;
    engine::Ref<DamageManager> enemy3;
    engine::Ref<DamageManager> enemy4;
    engine::Ref<engine::PathMover> helicopter;
    engine::Ref<engine::PathMover> bus;
    // Latches: they only ever go from false to true within an attempt.
    bool check = false;
    bool heliCheck = false;
    bool busCheck = false;

    void Update() override;
    void LevelFailed();
};
