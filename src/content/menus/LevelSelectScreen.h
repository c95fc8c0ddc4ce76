#pragma once

#include "content/menus/MenuScreens.h"

namespace content {

// Mission selection, entered from PLAY and on returning from a mission: the
// mission cards on pages of five, the briefing panel, PLAY with its loading ring,
// free coins and the way into the shop.
void BuildLevelSelectScreen(MenuScreens& screens);
// Connects the screen to what is built after it (the shop, the information dialog).
void WireLevelSelectScreen(MenuScreens& screens);

}  // namespace content
