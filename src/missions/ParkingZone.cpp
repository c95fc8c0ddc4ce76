/*
 * Reacts once to the car entering the trigger: it latches, zeroes the wheels' spin, then waits out
 * driverDelay in a routine before activating the driver and calling onDriverOut.
 */
#include "missions/ParkingZone.h"

#include "combat/DamageManager.h"
#include "missions/TyreRotation.h"
#include "platform/core/Node.h"
#include "platform/pathmover/PathMover.h"
#include "platform/physics/Collider.h"

void ParkingZone::OnTriggerEnter(engine::Collider& other) {
    if (parked || !IsTheCar(other)) {
        return;
    }
    // Set before the routine starts, so another collider entering during the delay cannot start a
    // second one.
    parked = true;
    StopTyres();
    StartRoutine(LetDriverOut());
}

bool ParkingZone::IsTheCar(const engine::Collider& other) const {
    const engine::PathMover* mover = other.node().GetComponent<engine::PathMover>();
    return mover && (!car || mover == car.get());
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
