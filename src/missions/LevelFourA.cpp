/*
 * Leaves enemy and hostage to WatchGunmanAndHostage and adds its own check that asks for failure
 * once when police dies.
 */
#include "missions/LevelFourA.h"

LevelFourA::LevelFourA() {
    Expose("enemy", &enemy);
    Expose("hostage", &hostage);
    Expose("police", &police);
}

void LevelFourA::Update() {
    WatchGunmanAndHostage(enemy, hostage, enemyCheck, hostageCheck);
    if (!policeCheck && Dead(police)) {
        policeCheck = true;
        RequestFailed(2.0f, Cause::OfficerDown);
    }
}
