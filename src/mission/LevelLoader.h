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

    void OnFirstActive() override;
    void OnStart() override;

    void HideAllLevels();
    // The mission the profile selects out of `count` (story one by its index, story two the last),
    // or -1 when none. The scene builder asks the same, so the mission it builds is the one shown.
    static int SelectedIndex(int count);

  private:
    // False when the index is outside the list: no mission starts, and none is reported.
    bool ActivateLevel(int index);
    void ReportLevelStart();
};
