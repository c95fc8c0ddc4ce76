/*
 * Watches enemy and civilian under separate latches, so a request for one outcome does not block
 * the other.
 */
#include "missions/LevelFiveA.h"

LevelFiveA::LevelFiveA() {
    Expose("enemy", &enemy);
    Expose("civilian", &civilian);
}

void LevelFiveA::Update() {
    if (!check && Dead(enemy)) {
        check = true;
        RequestCompleted(2.0f);
    }
    if (!check2 && Dead(civilian)) {
        check2 = true;
        RequestFailed(2.0f, Cause::CivilianHit);
    }
}
