#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class DamageManager;
class TyreRotation;

namespace engine {
class PathMover;
}

// The trigger at a parking place: when the car arrives, its wheels stop and, a second later, the
// driver's object is shown and becomes the target. It parks once: the driver walks on his own
// route through the same zone, and letting him out again would bring back a body already fallen.
class ParkingZone : public engine::Component {
  public:
    std::vector<engine::Ref<TyreRotation>> tyres;
    engine::Ref<DamageManager> enemy;  // the driver, hidden in the scene until the car parks
    // The car that parks here; left empty, the first collider with a path mover counts as the car.
    engine::Ref<engine::PathMover> car;
    double driverDelay = 1.0;
    // Cleared when: the mission object is rebuilt with its scene.
    bool parked = false;
    // Told after the driver is shown (a mission script may start watching him).
    std::function<void()> onDriverOut;

    void OnTriggerEnter(engine::Collider& other) override;

  private:
    bool IsTheCar(const engine::Collider& other) const;
    void StopTyres();
    engine::Routine LetDriverOut();
};
