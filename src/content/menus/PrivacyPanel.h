#pragma once

#include "content/menus/MenuScreens.h"

namespace content {

// The privacy notice, opened from the main menu.
void BuildPrivacyPanel(MenuScreens& screens);

}  // namespace content
