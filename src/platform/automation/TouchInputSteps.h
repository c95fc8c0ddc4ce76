#pragma once

namespace engine {

class ScriptRunner;

// The automation steps that drive the touch input layer the way the on-screen
// controls do: press and release a button, a key for one frame, an axis held
// for some frames.
class TouchInputSteps {
  public:
    static void AddTo(ScriptRunner& runner);
};

}  // namespace engine
