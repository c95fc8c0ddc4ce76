/*
 * Asks once for completion when both enemies are dead; LevelFailed asks for failure at once.
 */
#include "missions/LevelSixA.h"

LevelSixA::LevelSixA() {
    Expose("enemy1", &enemy1);
    Expose("enemy2", &enemy2);
}

void LevelSixA::Update() {
    if (!check && Dead(enemy1) && Dead(enemy2)) {
        check = true;
        RequestCompleted(2.0f);
    }
}

void LevelSixA::LevelFailed() {
    RequestFailedNow(Cause::TargetEscaped);
}
