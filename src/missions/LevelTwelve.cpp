/*
 * Asks for completion once both enemies are dead, while LevelFailed asks for failure without
 * looking at check.
 */
#include "missions/LevelTwelve.h"

LevelTwelve::LevelTwelve() {
    Expose("enemy1", &enemy1);
    Expose("enemy2", &enemy2);
}

void LevelTwelve::Update() {
    if (!check && Dead(enemy1) && Dead(enemy2)) {
        check = true;
        RequestCompleted(2.0f);
    }
}

void LevelTwelve::LevelFailed() {
    RequestFailedNow(Cause::TargetEscaped);
}
