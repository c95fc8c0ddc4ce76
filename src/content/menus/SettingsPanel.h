#pragma once

#include "content/menus/MenuScreens.h"

namespace content {

// The settings panel: sound, music, colour effect, personalised adverts,
// quality and resolution, over the main menu.
void BuildSettingsPanel(MenuScreens& screens);

}  // namespace content
