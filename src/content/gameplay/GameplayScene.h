#pragma once

#include "platform/core/SceneManager.h"

namespace content {

// Adds the build steps of the gameplay scene "StoryOne_Levels" (build index 2):
// the mission manager "GameManager" with its sounds, the loader "Levels" with one
// mission object "Levels/Mission<N>" per entry of data/missions.json (each with
// its descriptor and the player's post "Player"), and the screens on "Canvas".
//
// Slots other builders fill: each "Levels/Mission<N>/Player" takes the player
// rig; "Canvas/Gameplay/Controls" the on-screen controls;
// "Canvas/Pause/Window/Sensitivity" the sensitivity panel.
void BuildGameplayScene(engine::SceneSteps& steps);

}  // namespace content
