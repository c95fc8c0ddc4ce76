#include <algorithm>

#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "support/EngineFixture.h"

namespace {

using engine::Node;
using testing_support::EngineFixture;

using NodeTest = EngineFixture;

// Float rounding grows with the distance from the origin.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
    const float tolerance = 1e-5f * std::max(10.0f, glm::length(expected));
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Under parents that are moved, turned and stretched unevenly, a world point taken into a node's
// space and back is the point again, agrees with the node's world matrix, and a node placed at a
// world point is found there.
TEST_F(NodeTest, WorldPointsGoIntoANodeAndBackUnderTurnedAndStretchedParents) {
    Node& root = MakeNode("Root");
    root.SetLocalPosition({4, -1, 2});
    root.SetLocalEulerAngles({10, 130, -20});
    root.SetLocalScale({2.0f, 0.5f, 1.25f});
    Node& mid = root.CreateChild("Mid");
    mid.SetLocalPosition({0.5f, 3, -1});
    mid.SetLocalEulerAngles({-45, 15, 60});
    mid.SetLocalScale({0.8f, 1.5f, 1.0f});
    Node& leaf = mid.CreateChild("Leaf");

    for (const glm::vec3 point : {glm::vec3(0), glm::vec3(10, -3, 7), glm::vec3(-250, 40, 1000)}) {
        for (const Node* node : {&root, &mid}) {
            const glm::vec3 local = node->InverseTransformPoint(point);
            ExpectNear(node->TransformPoint(local), point, node->name().c_str());
            ExpectNear(local, glm::vec3(glm::inverse(node->WorldMatrix()) * glm::vec4(point, 1.0f)),
                       node->name().c_str());
        }
        leaf.SetPosition(point);
        ExpectNear(leaf.Position(), point, "a node placed at the point");
    }
}

}  // namespace
