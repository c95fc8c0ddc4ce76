#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animation;
class PathMover;
}  // namespace engine

namespace content {

// Keeps a walker's legs in step with his route: standing still, walking or running by the
// speed his path mover moves him at. `still` is what he does when not moving (smoking, talking).
class RouteGait : public engine::Component {
  public:
    engine::Ref<engine::PathMover> mover;
    engine::Ref<engine::Animation> animation;
    const char* still = "Idle";
    float runAbove = 2.6f;  // metres a second

    void Update() override;

  private:
    // Cleared when: never; the clip he last changed to.
    const char* current_ = nullptr;
};

}  // namespace content
