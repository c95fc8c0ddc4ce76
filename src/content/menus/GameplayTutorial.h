#pragma once

namespace engine {
class Node;
}
class Tutorial;

namespace content {

// The first mission's tutorial: hint bubbles under the play view's hint line that teach
// looking, zooming, reading the scope's range marks, steadying and firing. Never takes a
// touch. Built active under the play screen, it plays each time that screen is shown,
// which is when play begins.
Tutorial& BuildGameplayTutorial(engine::Node& hud);

}  // namespace content
