#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

using engine::BoxCollider;
using engine::Layers;
using engine::PhysicsWorld;
using engine::RaycastHit;
using engine::RigidBody;
using engine::SphereCollider;

namespace {

class PhysicsWorldTest : public testing_support::EngineFixture {
  protected:
    engine::Node& Box(const std::string& name, glm::vec3 position, glm::vec3 size,
                      int layer = Layers::kDefault) {
        engine::Node& node = MakeNode(name);
        node.SetPosition(position);
        node.AddComponent<BoxCollider>(size).SetLayer(layer);
        return node;
    }
    PhysicsWorld& world() { return PhysicsWorld::Get(); }
};

// Records the colliders that enter its node's trigger.
class TriggerProbe : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider& other) override { entered.push_back(other.node().name()); }
    std::vector<std::string> entered;
};

TEST_F(PhysicsWorldTest, RayHitsTheNearestColliderAndSkipsTheIgnoredLayer) {
    Box("Far", {0, 0, -20}, glm::vec3(2));
    Box("Near", {0, 0, -10}, glm::vec3(2));
    Box("Ghost", {0, 0, -5}, glm::vec3(2), Layers::kIgnoreRaycast);

    RaycastHit hit;
    ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.node().name(), "Near");
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, -9.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, 1.0f, 1e-3f);

    // Asked for every layer, the ray stops at the ghost; limited in length, it reaches nothing.
    ASSERT_TRUE(world().Raycast({0, 0, 0}, {0, 0, -1}, hit, 1e6f, Layers::kAll));
    EXPECT_EQ(hit.node().name(), "Ghost");
    EXPECT_FALSE(world().Raycast({0, 0, 0}, {0, 0, -1}, 3.0f));

    std::vector<RaycastHit> all;
    world().RaycastAll({0, 0, 0}, {0, 0, -1}, 100.0f, all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].node().name(), "Near");
    EXPECT_EQ(all[1].node().name(), "Far");
}

TEST_F(PhysicsWorldTest, RaysMeetEveryShapeOnItsSurface) {
    struct Case {
        const char* what;
        glm::vec3 origin, direction;
        float distance;
        glm::vec3 normal;
    };
    engine::Node& ball = MakeNode("Ball");
    ball.SetPosition({0, 0, -10});
    ball.AddComponent<SphereCollider>(1.0f);
    engine::Node& pill = MakeNode("Pill");
    pill.SetPosition({10, 0, -10});
    pill.AddComponent<engine::CapsuleCollider>(0.5f, 3.0f);
    engine::Node& turned = MakeNode("Turned");
    turned.SetPosition({-10, 0, -10});
    turned.SetEulerAngles({0, 45, 0});
    turned.AddComponent<BoxCollider>(glm::vec3(2));
    const float diagonal = std::sqrt(2.0f);
    const Case cases[] = {
        {"sphere front", {0, 0, 0}, {0, 0, -1}, 9.0f, {0, 0, 1}},
        {"sphere from above", {0, 5, -10}, {0, -1, 0}, 4.0f, {0, 1, 0}},
        {"capsule side", {10, 0.9f, 0}, {0, 0, -1}, 9.5f, {0, 0, 1}},
        {"capsule top cap", {10, 9, -10}, {0, -1, 0}, 7.5f, {0, 1, 0}},
        {"capsule bottom cap", {10, -9, -10}, {0, 1, 0}, 7.5f, {0, -1, 0}},
        {"turned box edge", {-10, 0, 0}, {0, 0, -1}, 10.0f - diagonal, {0, 0, 1}},
    };
    for (const Case& k : cases) {
        RaycastHit hit;
        ASSERT_TRUE(world().Raycast(k.origin, k.direction, hit)) << k.what;
        EXPECT_NEAR(hit.distance, k.distance, 1e-3f) << k.what;
        if (std::string(k.what) != "turned box edge") {
            EXPECT_NEAR(glm::distance(hit.normal, k.normal), 0.0f, 1e-3f) << k.what;
        } else {
            EXPECT_GT(hit.normal.z, 0.7f);
        }
    }
    // From inside each shape the ray passes on to nothing.
    for (glm::vec3 inside : {glm::vec3(0, 0, -10), glm::vec3(10, 1.2f, -10), glm::vec3(-10, 0, -10)}) {
        EXPECT_FALSE(world().Raycast(inside, {0, 1, 0})) << inside.x;
    }
}

TEST_F(PhysicsWorldTest, QueriesSeeNodesWhereTheyAreNowAndRaysLeaveTheColliderTheyStartIn) {
    engine::Node& box = Box("Box", {0, 0, -10}, glm::vec3(2));
    EXPECT_TRUE(world().Linecast({0, 0, 0}, {0, 0, -20}));
    box.SetPosition({5, 0, -10});
    EXPECT_FALSE(world().Linecast({0, 0, 0}, {0, 0, -20}));

    // A ray from inside the box goes on to what lies beyond it.
    Box("Wall", {5, 0, -20}, glm::vec3(4, 4, 1));
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast({5, 0, -10}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.node().name(), "Wall");
}

// Only colliders under nodes that moved are re-placed before a query: every way a placement can
// change must reach the colliders below it.
TEST_F(PhysicsWorldTest, QueriesSeeCollidersUnderEveryNodeThatMoved) {
    auto blocks = [&](glm::vec3 at) {
        return world().Linecast(at + glm::vec3(0, 0, 5), at - glm::vec3(0, 0, 5));
    };
    engine::Node& body = MakeNode("Body");
    engine::Node& arm = body.CreateChild("Arm");
    engine::Node& hand = arm.CreateChild("Hand");
    hand.AddComponent<BoxCollider>(glm::vec3(1));
    EXPECT_TRUE(blocks({0, 0, 0}));

    body.SetPosition({10, 0, 0});  // a grandparent
    EXPECT_TRUE(blocks({10, 0, 0}));
    EXPECT_FALSE(blocks({0, 0, 0}));

    body.SetPosition({20, 0, 0});  // parent and child in one go: the child's move is on top
    hand.SetLocalPosition({0, 5, 0});
    EXPECT_TRUE(blocks({20, 5, 0}));

    arm.SetActive(false);
    body.SetPosition({30, 0, 0});  // moved while hidden: placed where it is when shown
    EXPECT_FALSE(blocks({30, 5, 0}));
    arm.SetActive(true);
    EXPECT_TRUE(blocks({30, 5, 0}));

    engine::Node& cart = MakeNode("Cart");
    cart.SetPosition({0, 40, 0});
    hand.SetParent(&cart, false);  // a new parent, local placement kept
    EXPECT_TRUE(blocks({0, 45, 0}));

    // A node that moved and is gone before the next query leaves nothing behind to re-place.
    engine::Node& passer = MakeNode("Passer");
    passer.AddComponent<BoxCollider>(glm::vec3(1));
    passer.SetPosition({50, 0, 0});
    engine::Destroy(passer);
    RunFrames(1);
    EXPECT_FALSE(blocks({50, 0, 0}));
    EXPECT_TRUE(blocks({0, 45, 0}));
}

// A collider deep under turned, stretched and moving parents is placed exactly where its node says,
// whichever way the placement changed, and Bullet's broadphase box always holds the shape: small
// moves that stay inside the box it was last given still empty the old place and fill the new one.
TEST_F(PhysicsWorldTest, ACollidersPlaceFollowsEveryChangeAboveItAndItsBoxHoldsTheShape) {
    engine::Node& body = MakeNode("Body");
    body.SetPosition({3, 1, -2});
    body.SetLocalEulerAngles({0, 35, 0});
    body.SetLocalScale({1.5f, 0.8f, 1.2f});
    engine::Node& arm = body.CreateChild("Arm");
    arm.SetLocalPosition({0.4f, 1.2f, 0});
    arm.SetLocalEulerAngles({20, 0, 40});
    engine::Node& hand = arm.CreateChild("Hand");
    hand.SetLocalPosition({0, -0.6f, 0.1f});
    auto& box = hand.AddComponent<BoxCollider>(glm::vec3(0.3f));
    box.SetCenter({0.05f, -0.1f, 0});
    engine::Node& cart = MakeNode("Cart");
    cart.SetPosition({-4, 2, 6});
    cart.SetLocalEulerAngles({0, -70, 10});

    struct Move {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Move> moves = {
        {"nothing yet", [] {}},
        {"the grandparent turns and moves",
         [&] {
             body.SetLocalEulerAngles({0, 80, 5});
             body.SetPosition({3.5f, 1, -2.5f});
         }},
        {"the parent swings a little",
         [&] {
             arm.SetLocalEulerAngles({24, 0, 43});
         }},
        {"the part shifts less than its spare room",
         [&] { hand.SetLocalPosition(hand.LocalPosition() + glm::vec3(0.12f, 0, 0)); }},
        {"the part and its grandparent move in one go",
         [&] {
             hand.SetLocalPosition({0, -0.7f, 0});
             body.SetPosition({6, 1, -2});
         }},
        {"the grandparent moves while the parent is hidden, the parent shows, the part moves",
         [&] {
             arm.SetActive(false);
             body.SetPosition({9, 1, 0});
             (void)world().Linecast({0, 50, 0}, {0, 49, 0});
             arm.SetActive(true);
             (void)world().Linecast({0, 50, 0}, {0, 49, 0});
             hand.SetLocalPosition({0, -0.6f, 0});
         }},
        {"the part goes under another parent, keeping its place", [&] { hand.SetParent(&cart, true); }},
        {"the new parent moves far",
         [&] {
             cart.SetPosition({-30, 2, 6});
         }},
    };
    glm::vec3 before = hand.TransformPoint(box.center());
    for (const Move& move : moves) {
        move.apply();
        const glm::vec3 centre = hand.TransformPoint(box.center());
        // A line along the part's own Z through the centre, and one through where it was.
        const glm::vec3 along = hand.TransformDirection({0, 0, 1});
        EXPECT_TRUE(world().Linecast(centre + along * 2.0f, centre - along * 2.0f)) << move.what;
        const btVector3 placed = box.collisionObject()->getWorldTransform().getOrigin();
        EXPECT_NEAR(placed.x(), centre.x, 1e-4f) << move.what;
        EXPECT_NEAR(placed.y(), centre.y, 1e-4f) << move.what;
        EXPECT_NEAR(placed.z(), centre.z, 1e-4f) << move.what;
        if (glm::length(centre - before) > 0.3f * 1.8f) {
            EXPECT_FALSE(world().Linecast(before + along * 2.0f, before - along * 2.0f)) << move.what;
        }
        btVector3 lo, hi;
        box.collisionObject()->getCollisionShape()->getAabb(box.collisionObject()->getWorldTransform(), lo,
                                                            hi);
        const btBroadphaseProxy* proxy = box.collisionObject()->getBroadphaseHandle();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(proxy->m_aabbMin[axis], lo[axis]) << move.what << " axis " << axis;
            EXPECT_GE(proxy->m_aabbMax[axis], hi[axis]) << move.what << " axis " << axis;
        }
        before = centre;
    }
}

// A part moved by steps smaller than the spare room of the box Bullet was last given: at every
// step the ray through its old centre misses and the one through its new centre hits.
TEST_F(PhysicsWorldTest, SmallStepsOfAPartAreSeenByRaysAtEveryStep) {
    engine::Node& part = MakeNode("Part");
    part.AddComponent<BoxCollider>(glm::vec3(0.2f));
    auto blocks = [&](float x) { return world().Linecast({x, 0, 5}, {x, 0, -5}); };
    constexpr float kStep = 0.13f;
    for (float x = 0.0f; x < 1.5f; x += kStep) {
        part.SetPosition({x, 0, 0});
        EXPECT_TRUE(blocks(x)) << x;
        EXPECT_FALSE(blocks(x - kStep)) << x;
        EXPECT_FALSE(blocks(x + 0.12f)) << x;
    }
}

TEST_F(PhysicsWorldTest, TriggerReportsAnEnteringColliderOnce) {
    engine::Node& zone = MakeNode("Zone");
    zone.AddComponent<BoxCollider>(glm::vec3(4)).SetTrigger(true);
    auto& probe = zone.AddComponent<TriggerProbe>();

    engine::Node& car = MakeNode("Car");
    car.SetPosition({-10, 0, 0});
    car.AddComponent<BoxCollider>(glm::vec3(1));
    car.AddComponent<RigidBody>(RigidBody::Type::Kinematic);

    RunFor(0.2);
    EXPECT_TRUE(probe.entered.empty());
    // Drive through the zone and stop inside it: one event, however long it stays.
    for (float x = -10; x <= 0; x += 0.5f) {
        car.SetPosition({x, 0, 0});
        RunFrames(1);
    }
    RunFor(0.5);
    ASSERT_EQ(probe.entered.size(), 1u);
    EXPECT_EQ(probe.entered[0], "Car");
    // Rays pass through triggers by default.
    EXPECT_FALSE(world().Linecast({1.5f, 5, 0}, {1.5f, -5, 0}));

    // A walking character reports its capsule and each of its parts that comes in, once each.
    engine::Node& walker = MakeNode("Walker");
    walker.SetPosition({-10, 0, 0});
    walker.AddComponent<engine::CharacterController>();
    engine::Node& head = walker.CreateChild("Head");
    head.SetLocalPosition({0, 1.6f, 0});
    head.AddComponent<SphereCollider>(0.15f);
    RunFrames(2);
    walker.SetPosition({0, -0.5f, 0});
    RunFrames(3);
    std::sort(probe.entered.begin() + 1, probe.entered.end());
    EXPECT_EQ(probe.entered, (std::vector<std::string>{"Car", "Head", "Walker"}));
}

TEST_F(PhysicsWorldTest, DynamicBodyFallsOntoTheGroundAndTakesAnImpulse) {
    Box("Ground", {0, -0.5f, 0}, {50, 1, 50});
    engine::Node& ball = MakeNode("Ball");
    ball.SetPosition({0, 5, 0});
    ball.AddComponent<SphereCollider>(0.5f);
    auto& body = ball.AddComponent<RigidBody>(RigidBody::Type::Dynamic, 2.0f);

    RunFor(3.0);
    EXPECT_NEAR(ball.Position().y, 0.5f, 0.05f);
    body.AddImpulse({10, 0, 0});  // 2 kg: 5 m/s
    EXPECT_NEAR(body.velocity().x, 5.0f, 1e-3f);
    RunFor(0.2);
    EXPECT_GT(ball.Position().x, 0.5f);
}

TEST_F(PhysicsWorldTest, DisabledColliderLeavesTheWorld) {
    engine::Node& box = Box("Box", {0, 0, -10}, glm::vec3(2));
    box.SetActive(false);
    EXPECT_FALSE(world().Linecast({0, 0, 0}, {0, 0, -20}));
    box.SetActive(true);
    EXPECT_TRUE(world().Linecast({0, 0, 0}, {0, 0, -20}));
    engine::Destroy(box);
    RunFrames(1);
    EXPECT_FALSE(world().Linecast({0, 0, 0}, {0, 0, -20}));
    EXPECT_EQ(world().colliderCount(), 0);
}

}  // namespace
