/*
 * Moves a node along its waypoints by spending each frame's distance on the current segment and
 * carrying the rest into the next. Update feeds Advance, which calls Arrive at each waypoint
 * reached; Arrive fires the events, ends or turns the route and starts waits. NextIndex alone
 * decides what follows a waypoint, so movement, curve shape and the end test agree. The position
 * is kept as a segment index plus the distance covered on it.
 */
#include "platform/pathmover/PathMover.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameClock.h"
#include "platform/core/Node.h"

namespace engine {
namespace {
// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend, so neighbouring segments meet
// at their shared waypoint.
glm::vec3 CatmullRom(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}
constexpr int kLengthSamples = 16;
}  // namespace

void PathMover::OnStart() {
    if (moveOnStart) {
        StartMove();
    }
}

void PathMover::ChangeSpeed(float speed) {
    // Update reads this every frame. At zero or below the node stays put, as Advance only runs on
    // a positive distance.
    speed_ = speed;
}

void PathMover::StartMove() {
    StopRoutines();
    // A cancelled WaitAt never reaches the line that clears this, so it is cleared by hand here
    // and in Stop.
    waiting_ = false;
    direction_ = 1;
    segment_ = 0;
    along_ = 0.0f;
    reached_ = -1;
    if (waypoints.empty()) {
        moving_ = false;
        return;
    }
    node().SetPosition(waypoints[0].position);
    // Must be set before Arrive, which gives up after the first binding when moving_ is false.
    // Events bound to waypoint 0 fire inside this call.
    moving_ = true;
    Arrive(0);
}

void PathMover::Stop() {
    StopRoutines();
    moving_ = false;
    waiting_ = false;
}

void PathMover::OnWaypoint(int index, std::function<void()> event) {
    bindings_.push_back(Binding{index, std::move(event)});
}

void PathMover::OnPathEnd(std::function<void()> event) {
    endEvents_.push_back(std::move(event));
}

// Returns -1 where the route ends. Of 4 waypoints, going forward from index 3, Loop gives 0,
// PingPong gives 2 and Once gives -1.
int PathMover::NextIndex(int index) const {
    const int count = static_cast<int>(waypoints.size());
    const int next = index + direction_;
    if (next >= 0 && next < count) {
        return next;
    }
    switch (loop) {
        case LoopMode::Loop:
            return (next + count) % count;
        case LoopMode::PingPong:
            return count > 1 ? index - direction_ : -1;
        case LoopMode::Once:
            break;
    }
    return -1;
}

glm::vec3 PathMover::PointOnSegment(int segment, float t) const {
    const int count = static_cast<int>(waypoints.size());
    const int to = NextIndex(segment);
    const glm::vec3 a = waypoints[segment].position;
    const glm::vec3 b = waypoints[to < 0 ? segment : to].position;
    if (curve == Curve::Straight || count < 3) {
        return glm::mix(a, b, t);
    }
    // Neighbours past the ends wrap round on a Loop and otherwise repeat the end point: before
    // segment 0 of 4 waypoints comes waypoint 3 on a Loop, else waypoint 0.
    const auto at = [&](int i) {
        if (loop == LoopMode::Loop) {
            return waypoints[(i + count) % count].position;
        }
        return waypoints[std::clamp(i, 0, count - 1)].position;
    };
    const int step = direction_;
    return CatmullRom(at(segment - step), a, b, at(segment + 2 * step), t);
}

// A smooth segment is measured as the sum of 16 short chords, a straight one as a single distance.
float PathMover::SegmentLength(int segment) const {
    if (curve == Curve::Straight || waypoints.size() < 3) {
        return glm::distance(PointOnSegment(segment, 0.0f), PointOnSegment(segment, 1.0f));
    }
    float length = 0.0f;
    glm::vec3 previous = PointOnSegment(segment, 0.0f);
    for (int i = 1; i <= kLengthSamples; ++i) {
        const glm::vec3 p = PointOnSegment(segment, static_cast<float>(i) / kLengthSamples);
        length += glm::distance(previous, p);
        previous = p;
    }
    return length;
}

void PathMover::Arrive(int index) {
    reached_ = index;
    segment_ = index;
    along_ = 0.0f;
    // An event may stop the mover or restart it; only go on with this arrival if neither happened.
    const int arrival = reached_;
    for (size_t i = 0; i < bindings_.size(); ++i) {
        if (bindings_[i].index == index && bindings_[i].event) {
            bindings_[i].event();
        }
        if (!moving_ || reached_ != arrival) {
            return;
        }
    }
    if (NextIndex(index) < 0) {
        // Cleared before the end events, so they see isMoving() as false and may call StartMove to
        // go again.
        moving_ = false;
        for (size_t i = 0; i < endEvents_.size(); ++i) {
            endEvents_[i]();
        }
        return;
    }
    // NextIndex already answers with the turned-back waypoint, but PointOnSegment takes its curve
    // neighbours from direction_, so the sign must flip before the new segment is walked.
    if (loop == LoopMode::PingPong) {
        const int count = static_cast<int>(waypoints.size());
        if (index + direction_ < 0 || index + direction_ >= count) {
            direction_ = -direction_;
        }
    }
    if (waypoints[index].wait > 0.0f) {
        StartRoutine(WaitAt(waypoints[index].wait));
    }
}

Routine PathMover::WaitAt(float seconds) {
    waiting_ = true;
    co_await Wait{seconds};
    waiting_ = false;
}

void PathMover::Update() {
    if (!moving_ || waiting_ || waypoints.size() < 2) {
        return;
    }
    Advance(speed_ * static_cast<float>(GameClock::frameTime));
}

void PathMover::Advance(float distance) {
    const glm::vec3 before = node().Position();
    // Each pass finishes at most one segment; a route of zero-length segments cannot spin forever.
    for (size_t guard = 0; distance > 0.0f && moving_ && !waiting_ && guard <= waypoints.size() * 2;
         ++guard) {
        const float length = SegmentLength(segment_);
        const float left = length - along_;
        // Passing this test means length is above zero, so the division below is sound.
        if (distance < left) {
            along_ += distance;
            node().SetPosition(PointOnSegment(segment_, along_ / length));
            break;
        }
        // With 0.5 left on the segment and 0.8 to go, 0.3 carries over to the next, unless the
        // arrival stops the mover or starts a wait.
        distance -= left;
        const int next = NextIndex(segment_);
        node().SetPosition(waypoints[next].position);
        Arrive(next);
    }
    if (orientToPath) {
        Face(node().Position() - before);
    }
}

void PathMover::Face(glm::vec3 direction) {
    // Height is dropped so that slopes do not tilt the node; a purely vertical move keeps the old
    // heading.
    direction.y = 0.0f;
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    const glm::quat look = glm::quatLookAtRH(glm::normalize(direction), glm::vec3(0, 1, 0));
    // The share of the remaining turn made this frame: turnSpeed 10 at 0.02 seconds gives 0.2. The
    // cap at 1 keeps a long frame from turning past the target.
    const float k =
        turnSpeed <= 0.0f ? 1.0f : std::min(1.0f, turnSpeed * static_cast<float>(GameClock::frameTime));
    node().SetRotation(glm::normalize(glm::slerp(node().Rotation(), look, k)));
}

}  // namespace engine
