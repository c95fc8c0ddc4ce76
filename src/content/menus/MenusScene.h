#pragma once

#include "platform/core/SceneManager.h"

namespace content {

// Adds the scene steps of the "Menus" scene (build index 1).
void BuildMenusScene(engine::SceneSteps& steps);

}  // namespace content
