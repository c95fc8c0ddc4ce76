#include "missions/OpenFire.h"

#include "combat/EnemyShoot.h"
#include "mission/GameStateManager.h"

void OpenFire::Update() {
    EnemyShoot* shoot = gunman.get();
    if (!shoot || !GameStateManager::isGameRunning) {
        return;
    }
    // The gunman's own start is what sets his firing going; he was built with it held.
    shoot->isPolice = true;
    shoot->OnFirstActive();
    SetEnabled(false);
}
