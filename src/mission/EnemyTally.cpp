#include "mission/EnemyTally.h"

#include "combat/DamageManager.h"
#include "mission/GameStateManager.h"

void EnemyTally::OnStart() {
    counted_.assign(targets.size(), false);
    if (GameStateManager* manager = GameStateManager::instance.get()) {
        for (size_t i = 0; i < targets.size(); ++i) {
            manager->SetEnemiesAlive();
        }
    }
}

void EnemyTally::Update() {
    GameStateManager* manager = GameStateManager::instance.get();
    for (size_t i = 0; i < targets.size() && i < counted_.size(); ++i) {
        const DamageManager* target = targets[i].get();
        if (counted_[i] || !target || !target->isDead) {
            continue;
        }
        counted_[i] = true;
        if (manager) {
            manager->SetEnemiesKilled();
        }
    }
}
