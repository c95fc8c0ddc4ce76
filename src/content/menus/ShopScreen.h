#pragma once

#include "content/menus/MenuScreens.h"

namespace content {

// The sniper shop, entered from SNIPERS. For now the screen's frame: title, top
// bar, tutorial and a back button to the main menu; the rifles, prices and skins
// are built into it here.
void BuildShopScreen(MenuScreens& screens);

}  // namespace content
