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
    hidden.SetActive(false);
    RunFrames(1);
    EXPECT_EQ(engine::Camera::Main(), &bullet);
    bullet.SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(), &eye);
}

TEST_F(CameraTest, TheMiddleOfTheViewportLooksAlongTheNodesForward) {
    engine::Node& node = MakeNode("Eye");
    node.SetPosition({3, 2, 1});
    node.SetEulerAngles({10, 70, 0});
    auto& camera = node.AddComponent<engine::Camera>();
    const glm::vec3 ray = camera.ViewportRay({0.5f, 0.5f}, 16.0f / 9.0f);
    EXPECT_NEAR(glm::dot(ray, node.Forward()), 1.0f, 1e-4f);
    // Screen y runs down: the top of the viewport looks above the forward direction.
    EXPECT_GT(glm::dot(camera.ViewportRay({0.5f, 0.0f}, 16.0f / 9.0f), node.Up()), 0.2f);
}

}  // namespace
