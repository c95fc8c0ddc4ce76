#include "missions/LevelFifteen.h"

LevelFifteen::LevelFifteen() {
    Expose("enemy", &enemy);
    Expose("enemy1", &enemy1);
    Expose("enemy2", &enemy2);
    Expose("enemy3", &enemy3);
    Expose("enemy4", &enemy4);
}

void LevelFifteen::Update() {
    if (!check && Dead(enemy) && Dead(enemy1) && Dead(enemy2) && Dead(enemy3) && Dead(enemy4)) {
        check = true;
        RequestCompleted(2.0f);
    }
    // No latch: every frame of held fire pushes them back to a run.
    if (FireHeld()) {
        for (const auto* target : {&enemy, &enemy1, &enemy2, &enemy3, &enemy4}) {
            SetSpeed(*target, 3.0f);
        }
    }
}

void LevelFifteen::LevelFail() {
    RequestFailed(1.0f, Cause::TargetEscaped);
}
