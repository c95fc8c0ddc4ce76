/*
 * Passes its car, driver and tyres to a ParkingZone on its own node, then watches for the driver's
 * death and the first held fire.
 */
#include "missions/LevelSix.h"

#include "combat/DamageManager.h"
#include "missions/ParkingZone.h"
#include "platform/core/Node.h"

LevelSix::LevelSix() {
    Expose("enemy", &enemy);
    Expose("enemyCar", &enemyCar);
    Expose("tyres", &tyres);
}

void LevelSix::OnFirstActive() {
    ParkingZone* parking = node().GetComponent<ParkingZone>();
    // Reuses a ParkingZone already on the node rather than adding a second one; its three fields
    // are overwritten either way.
    if (!parking) {
        parking = &node().AddComponent<ParkingZone>();
    }
    parking->tyres = tyres;
    parking->enemy = enemy;
    parking->car = enemyCar;
}

void LevelSix::Update() {
    if (!check && Dead(enemy)) {
        check = true;
        RequestCompleted(2.0f);
    }
    if (!check2 && FireHeld()) {
        check2 = true;
        SetSpeed(enemy, 3.0f);
        if (enemyCar) {
            enemyCar->ChangeSpeed(18.0f);
        }
    }
}

void LevelSix::LevelFail() {
    RequestFailedNow(Cause::TargetEscaped);
}
