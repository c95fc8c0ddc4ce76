/*
 * Passes this mission's settings to the current mission manager on start, or does nothing without
 * one.
 */
#include "mission/LevelManager.h"

#include "mission/GameStateManager.h"

void LevelManager::OnStart() {
    if (GameStateManager::instance) {
        GameStateManager::instance->SetCurrentLevelObjective(onLevelCompleteCash, useTime, seconds, minutes,
                                                             player);
    }
}
