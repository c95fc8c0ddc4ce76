#pragma once

#include <vector>

#include "missions/MissionScript.h"
#include "platform/pathmover/PathMover.h"

// A car drives in and parks; its driver steps out and runs when the player fires.
// The parking itself is the mission object's ParkingZone, which this script
// fits with its own wheels and driver.
class LevelSix : public MissionScript {
  public:
    LevelSix();

    engine::Ref<DamageManager> enemy;  // the driver, inactive until the car parks
    engine::Ref<engine::PathMover> enemyCar;
    std::vector<engine::Ref<TyreRotation>> tyres;
    // Latches: they only ever go from false to true within an attempt.
    bool check = false;
    bool check2 = false;

    void OnFirstActive() override;
    void Update() override;
    void LevelFail();
};
