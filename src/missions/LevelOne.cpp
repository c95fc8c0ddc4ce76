#include "missions/LevelOne.h"

LevelOne::LevelOne() {
    Expose("enemy", &enemy);
    Expose("hostage", &hostage);
}

void LevelOne::Update() {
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
}

void LevelOne::LevelFail() {
    RequestFailedNow();
}
