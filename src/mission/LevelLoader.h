#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Node;
}

// Shows only the mission the profile selects, out of every mission object of
// the gameplay scene, and reports its start.
class LevelLoader : public engine::Component {
  public:
    // Element i is story-one mission index i; the last is also the story-two mission.
    std::vector<engine::Ref<engine::Node>> levels;
    // Developer switch: choose the mission by the one-based levelNumber instead of the profile.
    bool testingGame = false;
    int levelNumber = 0;

    void OnFirstActive() override;
    void OnStart() override;

    void HideAllLevels();

  private:
    // False when the index is outside the list: no mission starts, and none is reported.
    bool ActivateLevel(int index);
    void ReportLevelStart();
};
