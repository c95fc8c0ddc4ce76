#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class PathMover;
}

// A walker who bolts along his route when he hears the first shot, at `speed`, after a moment
// to react: a first shot that lands still finds him where he stood.
class StartleOnFire : public engine::Component {
  public:
    engine::Ref<engine::PathMover> mover;
    float speed = 4.0f;
    float reaction = 0.5f;  // seconds

    void Update() override;

  private:
    // Cleared when: never within an attempt; he only bolts once.
    bool startled_ = false;
};
