#pragma once

#include <vector>

#include "menus/WhichTutorial.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class Node;
}

// A short slide show of hint panels on a screen. It plays each time its object
// is shown, moves on every waitForNextTut seconds of game time, records the
// finished tutorial in the profile and hides itself after the last panel.
class Tutorial : public engine::Component {
  public:
    // ---- scene configuration ----
    std::vector<engine::Ref<engine::Node>> tutorials;
    float waitForNextTut = 2.0f;
    WhichTutorial type = WhichTutorial::MainMenu;

    void OnEnable() override;

    void ShowTutorial(int index);
    engine::Routine StartTutorial();
};
