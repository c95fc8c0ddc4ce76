#pragma once

#include "platform/core/SceneManager.h"

namespace content {

// Adds the scene steps of the start-up scene (build index 0).
void BuildStartupScene(engine::SceneSteps& steps);

}  // namespace content
