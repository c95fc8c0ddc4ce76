#pragma once

#include "content/menus/MenuScreens.h"

namespace content {

// The name panel, opened from the top bar's name.
void BuildNamePanel(MenuScreens& screens);

}  // namespace content
