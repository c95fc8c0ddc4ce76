#include "missions/LevelFourA.h"

LevelFourA::LevelFourA() {
    Expose("enemy", &enemy);
    Expose("hostage", &hostage);
    Expose("police", &police);
}

void LevelFourA::Update() {
    if (!enemyCheck && Dead(enemy)) {
        enemyCheck = true;
        Finish(hostage);
        RequestCompleted(2.5f);
    }
    if (!hostageCheck && Dead(hostage)) {
        hostageCheck = true;
        Finish(enemy);
        RequestFailed(2.0f);
    }
    if (!policeCheck && Dead(police)) {
        policeCheck = true;
        RequestFailed(2.0f);
    }
}
