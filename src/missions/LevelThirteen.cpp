/*
 * Decides the attempt once: a win when all four enemies are dead, a loss when an officer dies or
 * an officer's slider reaches zero.
 */
#include "missions/LevelThirteen.h"

LevelThirteen::LevelThirteen() {
    Expose("enemy1", &enemy1);
    Expose("enemy2", &enemy2);
    Expose("enemy3", &enemy3);
    Expose("enemy4", &enemy4);
    Expose("police1", &police1);
    Expose("police2", &police2);
    Expose("police3", &police3);
    Expose("police4", &police4);
    Expose("police1Slider", &police1Slider);
    Expose("police2Slider", &police2Slider);
    Expose("police3Slider", &police3Slider);
    Expose("police4Slider", &police4Slider);
}

void LevelThirteen::Update() {
    if (check) {
        return;
    }
    // Tested first, so the last enemy and an officer falling in one frame is a win.
    if (Dead(enemy1) && Dead(enemy2) && Dead(enemy3) && Dead(enemy4)) {
        check = true;
        RequestCompleted(2.0f);
    } else if (Dead(police1) || Dead(police2) || Dead(police3) || Dead(police4)) {
        check = true;
        RequestFailed(1.0f, Cause::OfficerDown);
    } else if (AtZero(police1Slider) || AtZero(police2Slider) || AtZero(police3Slider) ||
               AtZero(police4Slider)) {
        // A drained bar loses even while Dead is still false for that officer.
        check = true;
        RequestFailed(1.0f, Cause::OfficerDown);
    }
}
