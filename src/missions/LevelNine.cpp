/*
 * Asks for completion when both enemies are dead and starts both paths when fire is first held.
 */
#include "missions/LevelNine.h"

LevelNine::LevelNine() {
    Expose("enemy1", &enemy1);
    Expose("enemy2", &enemy2);
    Expose("enemy1Spline", &enemy1Spline);
    Expose("enemy2Spline", &enemy2Spline);
}

void LevelNine::Update() {
    if (!check && Dead(enemy1) && Dead(enemy2)) {
        check = true;
        RequestCompleted(2.0f);
    }
    // Latched so that StartMove is called once per path, not on each later frame of held fire.
    if (!check3 && FireHeld()) {
        check3 = true;
        if (enemy2Spline) {
            enemy2Spline->StartMove();
        }
        if (enemy1Spline) {
            enemy1Spline->StartMove();
        }
    }
}

void LevelNine::LevelFail() {
    RequestFailed(2.0f, Cause::TargetEscaped);
}
