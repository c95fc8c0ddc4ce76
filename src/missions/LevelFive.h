#pragma once

#include "missions/MissionScript.h"
#include "platform/core/Routine.h"

namespace engine {
class Collider;
}

// The target walks toward the exit among travellers. The mission object's own
// trigger is the exit: a body reaching it gives him 1.5 s to be stopped.
class LevelFive : public MissionScript {
  public:
    LevelFive();

    engine::Ref<DamageManager> enemy;
    engine::Ref<DamageManager> civialianOne;
    engine::Ref<DamageManager> civialianTwo;
    // A third traveller: the briefing promises that any traveller's death fails the mission.
    engine::Ref<DamageManager> civilianThree;
    // Latches: they only ever go from false to true within an attempt.
    bool check = false;
    // A character has several body zones, so several escapes can be timed at once;
    // only the first that finds him alive ends the attempt.
    bool escapeCheck = false;

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine Escape();
};
