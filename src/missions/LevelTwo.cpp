/*
 * Asks once for completion when enemy is dead; LevelFail asks for failure at once.
 */
#include "missions/LevelTwo.h"

LevelTwo::LevelTwo() {
    Expose("enemy", &enemy);
}

void LevelTwo::Update() {
    if (!enemyCheck && Dead(enemy)) {
        enemyCheck = true;
        RequestCompleted(3.0f);
    }
}

void LevelTwo::LevelFail() {
    RequestFailedNow(Cause::TargetEscaped);
}
