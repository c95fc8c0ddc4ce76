#pragma once

namespace content {

// Registers the game's three scenes in build order: start-up, "Menus", "StoryOne_Levels".
void RegisterGameScenes();

}  // namespace content
