#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

// One point of a route, in world coordinates, with an optional pause on arrival.
struct Waypoint {
    glm::vec3 position{0.0f};
    float wait = 0.0f;  // seconds to stay once reached
};

// Moves its node along a route of waypoints at `speed` units a second, facing the way it goes.
// Scenes bind per-waypoint events (a mission script's LevelFail(), say) with OnWaypoint.
class PathMover : public Component {
  public:
    enum class Curve { Straight, Smooth };  // Smooth: a Catmull-Rom curve through the waypoints
    enum class LoopMode { Once, Loop, PingPong };

    std::vector<Waypoint> waypoints;
    Curve curve = Curve::Straight;
    LoopMode loop = LoopMode::Once;
    bool moveOnStart = false;  // start moving on the component's first frame
    bool orientToPath = true;  // turn the node to face along the route (yaw only)
    float turnSpeed = 10.0f;   // how fast it turns toward the route, per second (0 snaps)

    float speed() const { return speed_; }
    // Sets the speed; a running movement goes on at the new speed from this frame.
    void ChangeSpeed(float speed);
    // Begins following the route from its first waypoint.
    void StartMove();
    // Stops where it is and cancels any pending waits; it stays stopped until StartMove.
    void Stop();
    bool isMoving() const { return moving_; }
    // The waypoint last reached (-1 before the first).
    int currentWaypoint() const { return reached_; }

    // Calls `event` each time the mover reaches waypoint `index` (in binding order).
    void OnWaypoint(int index, std::function<void()> event);
    // Calls `event` when a Once route reaches its end.
    void OnPathEnd(std::function<void()> event);

    explicit PathMover(float speed = 5.0f) : speed_(speed) {}
    void OnStart() override;
    void Update() override;

  private:
    struct Binding {
        int index;
        std::function<void()> event;
    };
    glm::vec3 PointOnSegment(int segment, float t) const;
    float SegmentLength(int segment) const;
    int NextIndex(int index) const;
    void Arrive(int index);
    void Advance(float distance);
    void Face(glm::vec3 direction);
    Routine WaitAt(float seconds);

    float speed_;
    std::vector<Binding> bindings_;
    std::vector<std::function<void()>> endEvents_;
    // Cleared when: StartMove (route restarts) or Stop.
    bool moving_ = false;
    bool waiting_ = false;
    int reached_ = -1;
    int segment_ = 0;     // from waypoint segment_ toward the next one
    float along_ = 0.0f;  // distance covered on the segment
    int direction_ = 1;   // PingPong: +1 forward, -1 back
};

}  // namespace engine
