#pragma once

#include <vector>

#include "missions/MissionScript.h"
#include "platform/pathmover/PathMover.h"
#include "platform/ui/Slider.h"

// A courier among guests, optionally head shot only. The guests are tested first: here a loss in the same
// frame beats the win.
class LevelFour : public MissionScript {
  public:
    LevelFour();

    engine::Ref<DamageManager> enemy;
    engine::Ref<DamageManager> civilianOne;
    engine::Ref<DamageManager> civilianTwo;
    engine::Ref<DamageManager> civilianThree;
    bool requiredHeadShot = false;
    // Latches: they only ever go from false to true within an attempt.
    bool check = false;

    void Update() override;
    void LevelFail();
};
