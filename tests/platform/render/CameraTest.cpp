/*
 * Checks which camera counts as the main one and how a viewport point becomes a ray. The tests put
 * cameras on nodes through the shared fixture, change their depth, enabled state or node, and ask
 * Camera::Main() again as the state changes. Frames are run after a destruction or a scene load,
 * before the result is checked.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

class CameraTest : public testing_support::EngineFixture {};

TEST_F(CameraTest, MainIsTheHighestEnabledCameraOnAnActiveNode) {
    EXPECT_EQ(engine::Camera::Main(), nullptr);
    auto& eye = MakeNode("Eye").AddComponent<engine::Camera>();
    auto& bullet = MakeNode("BulletCam").AddComponent<engine::Camera>();
    bullet.depth = 5;
    engine::Node& hidden = MakeNode("Hidden");
    auto& hiddenCamera = hidden.AddComponent<engine::Camera>();
    hiddenCamera.depth = 9;
    // Depth 9 would beat the bullet camera's 5, so only the inactive node keeps this camera from
    // being chosen.
    hidden.SetActive(false);
    RunFrames(1);
    EXPECT_EQ(engine::Camera::Main(), &bullet);
    bullet.SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(), &eye);
}

// The main camera is kept, not searched for: it must follow every way a camera comes and goes.
TEST_F(CameraTest, MainFollowsCamerasThatComeAndGo) {
    engine::Node& eyeNode = MakeNode("Eye");
    auto& eye = eyeNode.AddComponent<engine::Camera>();
    auto& twin = MakeNode("Twin").AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(), &eye) << "of two at one depth, the one enabled first";

    engine::Node& rig = MakeNode("Rig");
    auto& follower = rig.CreateChild("Lens").AddComponent<engine::Camera>();
    follower.depth = 10;
    EXPECT_EQ(engine::Camera::Main(), &follower);
    rig.SetActive(false);
    EXPECT_EQ(engine::Camera::Main(), &eye) << "a hidden parent takes its cameras out";
    rig.SetActive(true);
    EXPECT_EQ(engine::Camera::Main(), &follower);
    engine::Destroy(rig);
    RunFrames(1);
    EXPECT_EQ(engine::Camera::Main(), &eye) << "a destroyed camera is gone";

    eye.SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(), &twin);
    // Both cameras have the default depth here, so order of enabling decides: the twin stayed on
    // throughout and the eye joins again after it.
    eye.SetEnabled(true);
    EXPECT_EQ(engine::Camera::Main(), &twin) << "re-enabled, it queues behind the one left on";
    eye.depth = 1;
    EXPECT_EQ(engine::Camera::Main(), &eye) << "depth is read when asked, not when enabled";

    engine_->LoadScene(0);
    RunFrames(1);
    EXPECT_EQ(engine::Camera::Main(), nullptr) << "a scene change takes the old scene's cameras";
}

TEST_F(CameraTest, TheMiddleOfTheViewportLooksAlongTheNodesForward) {
    engine::Node& node = MakeNode("Eye");
    node.SetPosition({3, 2, 1});
    // Pitch and yaw are both non-zero, so a ray left in the camera's own space would not line up
    // with the node's forward.
    node.SetEulerAngles({10, 70, 0});
    auto& camera = node.AddComponent<engine::Camera>();
    const glm::vec3 ray = camera.ViewportRay({0.5f, 0.5f}, 16.0f / 9.0f);
    EXPECT_NEAR(glm::dot(ray, node.Forward()), 1.0f, 1e-4f);
    // Screen y runs down: the top of the viewport looks above the forward direction.
    EXPECT_GT(glm::dot(camera.ViewportRay({0.5f, 0.0f}, 16.0f / 9.0f), node.Up()), 0.2f);
}

}  // namespace
