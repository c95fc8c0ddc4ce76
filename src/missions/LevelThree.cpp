/*
 * Wins when both enemies are dead, loses when either civilian is; check lets only the first
 * outcome through, and the win is tested first.
 */
#include "missions/LevelThree.h"

LevelThree::LevelThree() {
    Expose("enemyOne", &enemyOne);
    Expose("enemyTwo", &enemyTwo);
    Expose("civialianOne", &civialianOne);
    Expose("civialianTwo", &civialianTwo);
}

void LevelThree::Update() {
    if (check) {
        return;
    }
    if (Dead(enemyOne) && Dead(enemyTwo)) {
        check = true;
        RequestCompleted(2.0f);
    } else if (Dead(civialianOne) || Dead(civialianTwo)) {
        check = true;
        RequestFailed(2.0f, Cause::CivilianHit);
    }
}
