#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Node;
}

// A mission's descriptor: hands the mission's reward, time limit and player
// post to the mission manager when the mission object comes to life.
class LevelManager : public engine::Component {
  public:
    bool useTime = true;
    float minutes = 0.0f;
    float seconds = 59.0f;
    int onLevelCompleteCash = 0;
    engine::Ref<engine::Node> player;

    void OnStart() override;
};
