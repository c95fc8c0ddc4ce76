#pragma once

namespace engine {

class ScriptRunner;

// Adds the automation script's `hold PATH` and `lift PATH` steps: a finger goes down on a control
// and stays there until lifted, as a player holds the breath or fire button across other steps.
void AddHoldSteps(ScriptRunner& runner);

}  // namespace engine
