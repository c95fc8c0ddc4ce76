#pragma once

#include "platform/core/SceneManager.h"

namespace content {

// Adds the scene steps of the gameplay scene "StoryOne_Levels" (build index 2):
// the mission manager "GameManager" with its sounds, the loader "Levels" with one
// mission object "Levels/Mission<N>" per entry of data/missions.json (each with
// its descriptor and the player's post "Player", where the selected mission's
// sniper stands), and the screens on "Canvas": the play screen with the on-screen
// controls on "Canvas/Gameplay/Controls", the briefing, the outcome screens, the
// pause screen with the sensitivity panel, the information dialog and loading.
void BuildGameplayScene(engine::SceneSteps& steps);

}  // namespace content
