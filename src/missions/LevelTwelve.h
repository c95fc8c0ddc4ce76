#pragma once

#include <vector>

#include "missions/MissionScript.h"
#include "platform/pathmover/PathMover.h"
#include "platform/ui/Slider.h"

// Two targets walk to a waiting car; scene events (the car leaves) call LevelFailed.
class LevelTwelve : public MissionScript {
  public:
    LevelTwelve();

    engine::Ref<DamageManager> enemy1;
    engine::Ref<DamageManager> enemy2;
    // Latches: they only ever go from false to true within an attempt.
    bool check = false;

    void Update() override;
    void LevelFailed();
};
