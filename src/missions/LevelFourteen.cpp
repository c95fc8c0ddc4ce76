/*
 * Asks for completion when all three enemies are dead, and separately halts each vehicle once its
 * own riders are.
 */
#include "missions/LevelFourteen.h"

LevelFourteen::LevelFourteen() {
    Expose("enemy1", &enemy1);
    Expose("enemy3", &enemy3);
    Expose("enemy4", &enemy4);
    Expose("helicopter", &helicopter);
    Expose("bus", &bus);
}

void LevelFourteen::Update() {
    if (!check && Dead(enemy1) && Dead(enemy3) && Dead(enemy4)) {
        check = true;
        RequestCompleted(2.0f);
    }
    if (!heliCheck && Dead(enemy1)) {
        heliCheck = true;
        if (helicopter) {
            helicopter->Stop();
        }
    }
    // Both must be dead: with enemy3 down and enemy4 alive the bus is not stopped.
    if (!busCheck && Dead(enemy3) && Dead(enemy4)) {
        busCheck = true;
        if (bus) {
            bus->Stop();
        }
    }
}

void LevelFourteen::LevelFailed() {
    RequestFailedNow(Cause::TargetEscaped);
}
