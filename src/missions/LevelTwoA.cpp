#include "missions/LevelTwoA.h"

LevelTwoA::LevelTwoA() {
    Expose("enemy1", &enemy1);
    Expose("enemy2", &enemy2);
    Expose("police1", &police1);
    Expose("police2", &police2);
    Expose("police1Slider", &police1Slider);
    Expose("police2Slider", &police2Slider);
}

void LevelTwoA::Update() {
    // One latch for the whole outcome, win tested first: a win and a loss in one frame is a win.
    if (check) {
        return;
    }
    if (Dead(enemy1) && Dead(enemy2)) {
        check = true;
        RequestCompleted(2.0f);
    } else if (Dead(police1) || Dead(police2)) {
        check = true;
        RequestFailed(1.0f, Cause::OfficerDown);
    } else if (AtZero(police1Slider) || AtZero(police2Slider)) {
        check = true;
        RequestFailed(1.0f, Cause::OfficerDown);
    }
}
