/*
 * Polls the running flag on every update, starts the route once it is set, then disables itself.
 */
#include "missions/StartWithPlay.h"

#include "mission/GameStateManager.h"
#include "platform/pathmover/PathMover.h"

void StartWithPlay::Update() {
    if (!GameStateManager::isGameRunning) {
        return;
    }
    if (engine::PathMover* route = mover.get()) {
        route->StartMove();
    }
    SetEnabled(false);
}
