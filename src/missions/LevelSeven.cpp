/*
 * Decides the outcome once under check2, and under check sets the speed of all three enemies when
 * fire is first held.
 */
#include "missions/LevelSeven.h"

LevelSeven::LevelSeven() {
    Expose("enemy1", &enemy1);
    Expose("enemy2", &enemy2);
    Expose("enemy3", &enemy3);
    Expose("civilian1", &civilian1);
    Expose("civilian2", &civilian2);
    Expose("runningSpeed", &runningSpeed);
}

void LevelSeven::Update() {
    // Tested before the civilians and sets check2, so a third kill and a civilian death in one
    // frame give only the win.
    if (!check2 && Dead(enemy1) && Dead(enemy2) && Dead(enemy3)) {
        check2 = true;
        RequestCompleted(2.0f);
    }
    if (!check2 && (Dead(civilian1) || Dead(civilian2))) {
        check2 = true;  // the outcome is decided: the loss is asked for once
        RequestFailed(1.2f, Cause::CivilianHit);
    }
    if (!check && FireHeld()) {
        check = true;
        SetSpeed(enemy1, runningSpeed);
        SetSpeed(enemy2, runningSpeed);
        SetSpeed(enemy3, runningSpeed);
    }
}

void LevelSeven::LevelFail() {
    RequestFailedNow(Cause::TargetEscaped);
}
