/*
 * Asks for completion once all three enemies are dead; LevelFailed asks for failure at once,
 * whatever check holds.
 */
#include "missions/LevelEleven.h"

LevelEleven::LevelEleven() {
    Expose("enemy1", &enemy1);
    Expose("enemy2", &enemy2);
    Expose("enemy3", &enemy3);
}

void LevelEleven::Update() {
    if (!check && Dead(enemy1) && Dead(enemy2) && Dead(enemy3)) {
        check = true;
        RequestCompleted(2.0f);
    }
}

void LevelEleven::LevelFailed() {
    RequestFailedNow(Cause::TargetEscaped);
}
