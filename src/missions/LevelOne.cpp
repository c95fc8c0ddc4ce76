/*
 * Hands the whole win and loss watch to WatchGunmanAndHostage; LevelFail asks for failure at once.
 */
#include "missions/LevelOne.h"

LevelOne::LevelOne() {
    Expose("enemy", &enemy);
    Expose("hostage", &hostage);
}

void LevelOne::Update() {
    WatchGunmanAndHostage(enemy, hostage, enemyCheck, hostageCheck);
}

void LevelOne::LevelFail() {
    RequestFailedNow(Cause::TargetEscaped);
}
