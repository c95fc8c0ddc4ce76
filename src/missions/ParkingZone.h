#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class DamageManager;
class TyreRotation;

// The trigger at a parking place: when a car (a collider whose object has a path mover) arrives,
// its wheels stop and, a second later, the driver's object is shown and becomes the target.
class ParkingZone : public engine::Component {
  public:
    std::vector<engine::Ref<TyreRotation>> tyres;
    engine::Ref<DamageManager> enemy;  // the driver, hidden in the scene until the car parks
    double driverDelay = 1.0;
    // Told after the driver is shown (a mission script may start watching him).
    std::function<void()> onDriverOut;

    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void StopTyres();
    engine::Routine LetDriverOut();
};
