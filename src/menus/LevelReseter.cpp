/*
 * Stores the current story when its object is hidden and, when shown again, compares it with the
 * profile; a difference makes levelSel redisplay its page.
 */
#include "menus/LevelReseter.h"

#include "menus/LevelSelect.h"
#include "platform/core/AppStatics.h"
#include "profile/PlayerPrefsManager.h"

int LevelReseter::mapCheckerStatic = 0;

namespace {
engine::AppStatics::OnAppStart resetMapChecker{[] { LevelReseter::mapCheckerStatic = 0; }};
}

void LevelReseter::OnDisable() {
    mapCheckerStatic = PlayerPrefsManager::GetMap();
}

void LevelReseter::OnEnable() {
    if (PlayerPrefsManager::GetMap() != mapCheckerStatic && levelSel) {
        levelSel->InitializeLevelsPage();
    }
}
