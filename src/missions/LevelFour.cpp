/*
 * Decides the attempt once from the deaths of enemy and the guests, with LevelFail as a separate
 * way to lose.
 */
#include "missions/LevelFour.h"

LevelFour::LevelFour() {
    Expose("enemy", &enemy);
    Expose("civilianOne", &civilianOne);
    Expose("civilianTwo", &civilianTwo);
    Expose("civilianThree", &civilianThree);
    Expose("requiredHeadShot", &requiredHeadShot);
}

void LevelFour::Update() {
    if (check) {
        return;
    }
    if (Dead(civilianOne) || Dead(civilianTwo) || Dead(civilianThree)) {
        check = true;
        RequestFailed(2.0f, Cause::CivilianHit);
    } else if (Dead(enemy) && (!requiredHeadShot || HeadShot(enemy))) {
        // With requiredHeadShot off, any kill gets here; with it on, only a head shot does, and a
        // body shot falls to the last branch.
        check = true;
        RequestCompleted(2.0f);
    } else if (Dead(enemy) && requiredHeadShot && !HeadShot(enemy)) {
        check = true;
        RequestFailed(2.0f, Cause::NotAHeadShot);
    }
}

void LevelFour::LevelFail() {
    RequestFailed(1.0f, Cause::TargetEscaped);
}
