#pragma once

namespace engine {
class Node;
}
class Tutorial;

namespace content {

// The first mission's tutorial: four hint bubbles across the top of the play
// view that teach looking, zooming, steadying and firing. Never takes a touch.
// Build it under the gameplay HUD's canvas node and show it (it is built
// active) when the first mission's play begins.
Tutorial& BuildGameplayTutorial(engine::Node& hud);

}  // namespace content
