/*
 * Moves a node along lists of waypoints and checks position, callbacks and the moving flag after
 * known stretches of time. Each test builds a mover through the fixture, registers callbacks where
 * it needs them, calls StartMove, and then runs frames of fixed length, because the mover advances
 * only with them. Speeds and distances are round numbers, so the expected place follows from speed
 * times time.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/pathmover/PathMover.h"
#include "support/EngineFixture.h"

using engine::PathMover;

namespace {

class PathMoverTest : public testing_support::EngineFixture {
  protected:
    // The returned reference is to the component on the new node. Callers set loop, curve and
    // callbacks on it before StartMove.
    PathMover& Mover(std::vector<engine::Waypoint> route, float speed = 10.0f) {
        auto& mover = MakeNode("Car").AddComponent<PathMover>(speed);
        mover.waypoints = std::move(route);
        mover.turnSpeed = 0.0f;
        return mover;
    }
    // At 10 units per second a frame covers half a unit, and at 20 a whole one.
    static constexpr double kFrame = 0.05;
};

TEST_F(PathMoverTest, FollowsAStraightRouteAtItsSpeedAndStopsAtTheEnd) {
    PathMover& mover = Mover({{{0, 0, 0}}, {{10, 0, 0}}, {{10, 0, 10}}});
    std::vector<std::string> events;
    mover.OnWaypoint(1, [&] { events.push_back("corner"); });
    mover.OnWaypoint(2, [&] { events.push_back("end-waypoint"); });
    mover.OnPathEnd([&] { events.push_back("path-end"); });
    mover.StartMove();
    RunFor(0.5, kFrame);
    EXPECT_NEAR(mover.node().Position().x, 5.0f, 1e-3f);
    EXPECT_GT(glm::dot(mover.node().Forward(), glm::vec3(1, 0, 0)), 0.999f);
    // 1.5 s at 10 units per second is 15 units: 10 along x to the corner, then 5 along z.
    RunFor(1.0, kFrame);
    EXPECT_NEAR(glm::distance(mover.node().Position(), glm::vec3(10, 0, 5)), 0.0f, 1e-3f);
    RunFor(2.0, kFrame);
    EXPECT_EQ(mover.node().Position(), glm::vec3(10, 0, 10));
    EXPECT_FALSE(mover.isMoving());
    // The callback of the last waypoint comes before the one for the path end, and each fires
    // once.
    EXPECT_EQ(events, (std::vector<std::string>{"corner", "end-waypoint", "path-end"}));
}

TEST_F(PathMoverTest, ChangingSpeedActsAtOnceOnARunningMovement) {
    PathMover& mover = Mover({{{0, 0, 0}}, {{100, 0, 0}}}, 10.0f);
    mover.StartMove();
    RunFor(1.0, kFrame);
    mover.ChangeSpeed(30.0f);
    RunFor(1.0, kFrame);
    // One second at 10 plus one at 30 gives 40. Speed 0 then holds the node there, but the
    // movement still counts as running, unlike after Stop.
    EXPECT_NEAR(mover.node().Position().x, 40.0f, 1e-2f);
    mover.ChangeSpeed(0.0f);
    RunFor(1.0, kFrame);
    EXPECT_NEAR(mover.node().Position().x, 40.0f, 1e-2f);
    EXPECT_TRUE(mover.isMoving());
}

TEST_F(PathMoverTest, StopCancelsAPendingWaitAndStaysStopped) {
    PathMover& mover = Mover({{{0, 0, 0}}, {{5, 0, 0}, 2.0f}, {{10, 0, 0}}});
    mover.StartMove();
    // The second waypoint is reached after 0.5 s and waits 2 s, so at 0.7 s the wait is pending.
    // The 5 s after Stop outlast it, and a wait that survived would move the node on.
    RunFor(0.7, kFrame);
    EXPECT_EQ(mover.node().Position(), glm::vec3(5, 0, 0));  // waiting at the second waypoint
    mover.Stop();
    RunFor(5.0, kFrame);
    EXPECT_EQ(mover.node().Position(), glm::vec3(5, 0, 0));
    EXPECT_FALSE(mover.isMoving());
    mover.StartMove();  // starts the route again from its start point
    EXPECT_EQ(mover.node().Position(), glm::vec3(0, 0, 0));
    EXPECT_TRUE(mover.isMoving());
}

TEST_F(PathMoverTest, LoopingRoutesWrapAndAnEventCanStopTheMover) {
    PathMover& mover = Mover({{{0, 0, 0}}, {{10, 0, 0}}, {{10, 0, 10}}, {{0, 0, 10}}}, 20.0f);
    mover.loop = PathMover::LoopMode::Loop;
    int laps = 0;
    // A lap is 40 units, or 2 s, so 10 s leaves time for more than three. Stop called inside the
    // callback must leave the node exactly on waypoint 0 and prevent further laps.
    mover.OnWaypoint(0, [&] {
        if (++laps == 3) {
            mover.Stop();  // a mission failing when the target gets away
        }
    });
    mover.StartMove();
    RunFor(10.0, kFrame);
    EXPECT_EQ(laps, 3);
    EXPECT_EQ(mover.node().Position(), glm::vec3(0, 0, 0));
    EXPECT_FALSE(mover.isMoving());
}

TEST_F(PathMoverTest, SmoothRoutesPassThroughEveryWaypoint) {
    PathMover& mover = Mover({{{0, 0, 0}}, {{10, 0, 0}}, {{10, 0, 10}}, {{20, 0, 10}}}, 10.0f);
    mover.curve = PathMover::Curve::Smooth;
    std::vector<glm::vec3> reached;
    for (int i = 1; i < 4; ++i) {
        mover.OnWaypoint(i, [&] { reached.push_back(mover.node().Position()); });
    }
    // Starting at 0 and taking the maximum records only how far x ever went past the last waypoint
    // at 20.
    float farthest = 0.0f;
    mover.StartMove();
    // 100 frames are 5 s. The straight distance of 30 units takes 3 s, which leaves room for the
    // longer curve.
    for (int i = 0; i < 100; ++i) {
        RunFrames(1, kFrame);
        // Between waypoints the curve bows out, but only a little beyond the route's corners.
        farthest = std::max(farthest, mover.node().Position().x - 20.0f);
    }
    ASSERT_EQ(reached.size(), 3u);
    EXPECT_EQ(reached[0], glm::vec3(10, 0, 0));
    EXPECT_EQ(reached[2], glm::vec3(20, 0, 10));
    EXPECT_LE(farthest, 1e-3f);
}

}  // namespace
