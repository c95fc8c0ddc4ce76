#pragma once

#include "platform/core/SceneManager.h"

namespace content {

// Adds the build steps of the gameplay scene "StoryOne_Levels" (build index 2).
void BuildGameplayScene(engine::SceneSteps& steps);

}  // namespace content
