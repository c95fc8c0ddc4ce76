/*
 * Counts head-shot kills, one latch per enemy, and asks for completion at three.
 */
#include "missions/LevelTen.h"

LevelTen::LevelTen() {
    Expose("enemy1", &enemy1);
    Expose("enemy2", &enemy2);
    Expose("enemy3", &enemy3);
}

void LevelTen::Update() {
    // Runs before the counting, so a third head shot completes the mission on the next Update.
    if (!completeCheck && counter >= 3) {
        completeCheck = true;
        RequestCompleted(2.0f);
    }
    CountKill(enemy1, check1);
    CountKill(enemy2, check2);
    CountKill(enemy3, check3);
}

void LevelTen::LevelFail() {
    RequestFailed(1.0f, Cause::TargetEscaped);
}

void LevelTen::CountKill(const engine::Ref<DamageManager>& target, bool& latch) {
    if (latch || !Dead(target)) {
        return;
    }
    // Set for either kind of kill, so each target is judged once; one body shot leaves counter at
    // 2 at most.
    latch = true;
    if (HeadShot(target)) {
        counter += 1;
    } else {
        RequestFailed(2.0f, Cause::NotAHeadShot);
    }
}
