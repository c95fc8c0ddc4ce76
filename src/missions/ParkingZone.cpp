#include "missions/ParkingZone.h"

#include "combat/DamageManager.h"
#include "missions/TyreRotation.h"
#include "platform/core/Node.h"
#include "platform/pathmover/PathMover.h"
#include "platform/physics/Collider.h"

void ParkingZone::OnTriggerEnter(engine::Collider& other) {
    if (!other.node().GetComponent<engine::PathMover>()) {
        return;
    }
    StopTyres();
    // Each arrival waits on its own: a second car shows the driver again, which changes nothing.
    StartRoutine(LetDriverOut());
}

void ParkingZone::StopTyres() {
    for (const auto& tyre : tyres) {
        if (tyre) {
            tyre->speed = 0.0f;
        }
    }
}

engine::Routine ParkingZone::LetDriverOut() {
    co_await engine::Wait{driverDelay};
    if (enemy) {
        enemy->node().SetActive(true);
    }
    if (onDriverOut) {
        onDriverOut();
    }
}
