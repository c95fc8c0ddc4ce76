/*
 * Each frame picks a clip from the mover's state and speed, and cross-fades when the choice
 * changes.
 */
#include "content/gameplay/RouteGait.h"

#include "platform/animation/Animation.h"
#include "platform/pathmover/PathMover.h"

namespace content {

void RouteGait::Update() {
    engine::PathMover* route = mover.get();
    engine::Animation* legs = animation.get();
    if (!route || !legs) {
        return;
    }
    const bool moving = route->isMoving() && route->speed() > 0.05f;
    const char* wanted = !moving ? still : route->speed() > runAbove ? "Run" : "Walk";
    // Compares pointers, not text; without this check a new fade would be requested every frame.
    if (wanted != current_) {
        legs->CrossFade(wanted, 0.25f);
        current_ = wanted;
    }
}

}  // namespace content
