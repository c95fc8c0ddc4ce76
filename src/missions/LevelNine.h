#pragma once

#include <vector>

#include "missions/MissionScript.h"
#include "platform/pathmover/PathMover.h"
#include "platform/ui/Slider.h"

// Two smugglers start walking the pier at the first shot.
class LevelNine : public MissionScript {
  public:
    LevelNine();

    engine::Ref<DamageManager> enemy1;
    engine::Ref<DamageManager> enemy2;
    engine::Ref<engine::PathMover> enemy1Spline;
    engine::Ref<engine::PathMover> enemy2Spline;
    // Latches: they only ever go from false to true within an attempt.
    bool check = false;
    bool check3 = false;

    void Update() override;
    void LevelFail();
};
