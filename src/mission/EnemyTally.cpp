/*
 * Reports each listed enemy to the mission manager once as alive at the start and once as killed,
 * using a flag per entry so that later frames do not count the same one again.
 */
#include "mission/EnemyTally.h"

#include "combat/DamageManager.h"
#include "mission/GameStateManager.h"

void EnemyTally::OnStart() {
    counted_.assign(enemies.size(), false);
    if (GameStateManager* manager = GameStateManager::instance.get()) {
        for (size_t i = 0; i < enemies.size(); ++i) {
            manager->SetEnemiesAlive();
        }
    }
}

void EnemyTally::Update() {
    GameStateManager* manager = GameStateManager::instance.get();
    for (size_t i = 0; i < enemies.size() && i < counted_.size(); ++i) {
        const DamageManager* enemy = enemies[i].get();
        // Only the dead are removed during a mission, so a vanished enemy has fallen.
        if (counted_[i] || (enemy && !enemy->isDead)) {
            continue;
        }
        // The flag is set even without a manager, so that fall is not reported later.
        counted_[i] = true;
        if (manager) {
            manager->SetEnemiesKilled();
        }
    }
}
