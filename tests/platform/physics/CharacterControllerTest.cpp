/*
 * Walks a character controller over box colliders and checks where it ends up and whether it
 * reports ground or side contact. The fixture lays a ground box, and tests add obstacles and a
 * walker. Walk then supplies the gravity, since the controller is moved only by the displacement
 * passed to Move. Grounded state after one move decides the fall speed of the next.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

using engine::BoxCollider;
using engine::CharacterController;

namespace {

class CharacterControllerTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Sizes are full extents, so the top of the ground is at y = 0 and it reaches 10 units
        // each way.
        Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    }
    engine::Node& Box(const std::string& name, glm::vec3 position, glm::vec3 size) {
        engine::Node& node = MakeNode(name);
        node.SetPosition(position);
        node.AddComponent<BoxCollider>(size);
        return node;
    }
    CharacterController& Walker(glm::vec3 feet) {
        engine::Node& node = MakeNode("Walker");
        node.SetPosition(feet);
        return node.AddComponent<CharacterController>();
    }
    // Moves like a character under gravity for `frames` frames of 1/60 s.
    void Walk(CharacterController& cc, glm::vec3 velocity, int frames) {
        // The y part of velocity is ignored; vertical speed is kept here and starts from 0 on each
        // call.
        float fall = 0.0f;
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            const float dt = 1.0f / 60.0f;
            cc.Move(glm::vec3(velocity.x, fall, velocity.z) * dt);
            // On the ground a small downward speed remains, so the next move presses against the
            // floor and can find it again. In the air each frame adds about 0.16 units per second.
            fall = cc.isGrounded() ? -1.0f : fall - 9.81f * dt;
        }
    }
};

TEST_F(CharacterControllerTest, WalksAlongTheGroundAndStaysOnIt) {
    auto& cc = Walker({0, 0.05f, 0});
    Walk(cc, {3, 0, 0}, 60);
    EXPECT_NEAR(cc.node().Position().x, 3.0f, 0.1f);
    EXPECT_NEAR(cc.node().Position().y, 0.0f, 0.05f);
    EXPECT_TRUE(cc.isGrounded());
}

TEST_F(CharacterControllerTest, SlidesAlongAWallInsteadOfStopping) {
    // A wall across +x; walking diagonally into it keeps the z part of the motion.
    Box("Wall", {2, 1.5f, 0}, {1, 3, 20});
    auto& cc = Walker({0, 0.05f, 0});
    Walk(cc, {3, 0, 3}, 60);
    const glm::vec3 p = cc.node().Position();
    // The near face is at x = 1.5, so a radius of 0.4 stops the centre near 1.1; the limits of 1.0
    // and 1.15 bracket that.
    EXPECT_LT(p.x, 1.5f - 0.35f);  // never inside the wall (radius 0.4)
    EXPECT_GT(p.x, 1.0f);          // pressed against it
    EXPECT_GT(p.z, 2.5f);          // slid along it
    EXPECT_TRUE(cc.collisionFlags() & CharacterController::Sides);
}

TEST_F(CharacterControllerTest, FallsOffALedge) {
    Box("Platform", {0, 2.5f, 0}, {2, 1, 2});  // top at y = 3
    auto& cc = Walker({0, 3.05f, 0});
    Walk(cc, {0, 0, 0}, 10);
    EXPECT_NEAR(cc.node().Position().y, 3.0f, 0.05f);
    Walk(cc, {4, 0, 0}, 60);
    EXPECT_GT(cc.node().Position().x, 2.0f);
    EXPECT_NEAR(cc.node().Position().y, 0.0f, 0.05f);
    EXPECT_TRUE(cc.isGrounded());
}

TEST_F(CharacterControllerTest, StepsOntoALowObstacleButNotATallOne) {
    Box("Kerb", {2, 0.1f, 0}, {1, 0.2f, 4});
    Box("Crate", {2, 0.5f, 6}, {1, 1, 2});
    auto& cc = Walker({0, 0.05f, 0});
    // 40 frames at 3 units per second cover 2 units, which ends on top of the kerb spanning x 1.5
    // to 2.5. The crate has the same span at z = 6, apart from the first lane, and stops its
    // walker near 1.1.
    Walk(cc, {3, 0, 0}, 40);
    EXPECT_GT(cc.node().Position().x, 1.6f);
    EXPECT_NEAR(cc.node().Position().y, 0.2f, 0.06f);

    auto& blocked = MakeNode("Other").AddComponent<CharacterController>();
    blocked.node().SetPosition({0, 0.05f, 6});
    Walk(blocked, {3, 0, 0}, 40);
    EXPECT_LT(blocked.node().Position().x, 1.2f);
}

}  // namespace
