#pragma once

#include "content/menus/MenuScreens.h"

namespace content {

// Mission selection, entered from PLAY and on returning from a mission. For now
// the screen's frame: title, top bar, tutorial and a back button to the main
// menu; the mission cards and the briefing panel are built into it here.
void BuildLevelSelectScreen(MenuScreens& screens);

}  // namespace content
