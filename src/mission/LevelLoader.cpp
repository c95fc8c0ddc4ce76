/*
 * Picks one mission from the player's profile and activates its node. All nodes are hidden on
 * first activation, and OnStart then shows the chosen one; in the opposite order the choice would
 * be hidden again. The start is reported only if a node was really activated.
 */
#include "mission/LevelLoader.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "profile/PlayerPrefsManager.h"
#include "services/AnalyticsReporter.h"

void LevelLoader::OnFirstActive() {
    HideAllLevels();
}

void LevelLoader::OnStart() {
    if (!ActivateLevel(SelectedIndex(static_cast<int>(levels.size())))) {
        return;
    }
    ReportLevelStart();
}

int LevelLoader::SelectedIndex(int count) {
    const int map = PlayerPrefsManager::GetMap();
    int index = -1;
    if (map == 1) {
        index = PlayerPrefsManager::GetCurrentLevelOfStoryOne();
    } else if (map == 2) {
        // With 8 missions this gives index 7; with none it gives -1, which already means no
        // selection.
        index = count - 1;
    }
    return index >= 0 && index < count ? index : -1;
}

void LevelLoader::HideAllLevels() {
    for (const engine::Ref<engine::Node>& level : levels) {
        if (level) {
            level->SetActive(false);
        }
    }
}

bool LevelLoader::ActivateLevel(int index) {
    if (index < 0 || index >= static_cast<int>(levels.size()) || !levels[index]) {
        return false;
    }
    levels[index]->SetActive(true);
    return true;
}

void LevelLoader::ReportLevelStart() {
    if (!AnalyticsReporter::instance) {
        return;
    }
    // The stored index counts from zero, so index 4 is reported as mission 5.
    const std::string number = std::to_string(PlayerPrefsManager::GetCurrentLevelOfStoryOne() + 1);
    // A mission start is routine: it is noted for whoever reads the log, never raised as a warning.
    engine::Log::Info("mission " + number + " started");
    AnalyticsReporter::instance->AddEvent("level_start", {{"level_index", number}});
}
