#pragma once

#include <vector>

#include "missions/MissionScript.h"
#include "platform/pathmover/PathMover.h"
#include "platform/ui/Slider.h"

// Three bosses; only head shots count, one body-shot kill loses.
class LevelTen : public MissionScript {
  public:
    LevelTen();

    engine::Ref<DamageManager> enemy1;
    engine::Ref<DamageManager> enemy2;
    engine::Ref<DamageManager> enemy3;
    int counter = 0;
    // Latches: they only ever go from false to true within an attempt.
    bool completeCheck = false;
    bool check1 = false;
    bool check2 = false;
    bool check3 = false;

    void Update() override;
    void LevelFail();

  private:
    void CountKill(const engine::Ref<DamageManager>& target, bool& latch);
};
