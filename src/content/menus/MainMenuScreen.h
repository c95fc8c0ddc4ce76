#pragma once

#include "content/menus/MenuScreens.h"

namespace content {

// The main menu: title, play, the shop, free coins, settings, name, the game
// services and the links, exit, its top bar and its tutorial.
void BuildMainMenuScreen(MenuScreens& screens);
// Binds the main menu to the screens and panels built after it.
void WireMainMenu(MenuScreens& screens);

}  // namespace content
