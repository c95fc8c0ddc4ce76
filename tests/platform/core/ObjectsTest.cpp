/*
 * Checks how engine objects are referred to, copied, destroyed and found. Nodes and components are
 * reached through plain references while they live, and through Ref handles once they may be gone.
 * Destroy without a delay takes effect at the end of a frame, so the tests run one before they
 * expect a handle to read empty. Spawned copies come from a Template whose function fills in a new
 * root.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/core/Template.h"
#include "support/EngineFixture.h"

namespace {

using engine::Node;
using engine::Ref;
using testing_support::EngineFixture;
using testing_support::ProbeComponent;

// Two empty types, so that lookups and removal by type have something to tell apart.
class Marker : public engine::Component {};
class Other : public engine::Component {};

// Looks for its sibling part when it first comes alive, to show a spawned copy is whole by then.
class SeesItsParts : public engine::Component {
  public:
    bool sawBarrel = false;
    void OnFirstActive() override { sawBarrel = node().Child("Barrel") != nullptr; }
};

using ObjectsTest = EngineFixture;

TEST_F(ObjectsTest, RefReadsEmptyOnceItsTargetIsDestroyed) {
    Node& node = MakeNode("Target");
    Marker& marker = node.AddComponent<Marker>();
    Ref<Node> nodeRef(node);
    Ref<Marker> markerRef(marker);
    // A handle converted to the base type must follow the same target and go empty along with the
    // original.
    Ref<engine::Component> asBase = markerRef;
    engine::Destroy(node);
    EXPECT_TRUE(nodeRef) << "destruction waits for the end of the frame";
    RunFrames(1);
    EXPECT_FALSE(nodeRef);
    EXPECT_FALSE(markerRef);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(markerRef.get(), nullptr);
    // A new object may take the freed slot; the old handle must not see it.
    for (int i = 0; i < 8; ++i) {
        MakeNode("Reuse" + std::to_string(i)).AddComponent<Marker>();
    }
    EXPECT_FALSE(nodeRef);
    EXPECT_FALSE(markerRef);
}

TEST_F(ObjectsTest, DestroyingOneComponentLeavesItsNode) {
    Node& node = MakeNode("Node");
    Marker& marker = node.AddComponent<Marker>();
    Other& other = node.AddComponent<Other>();
    // Once the frame has run, the plain reference to the marker dangles, so its end is read
    // through this handle.
    Ref<Marker> markerRef(marker);
    engine::Destroy(marker);
    RunFrames(1);
    EXPECT_FALSE(markerRef);
    EXPECT_EQ(node.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(node.GetComponent<Other>(), &other);
}

TEST_F(ObjectsTest, SpawnBuildsAFreshWholeCopyAtThePlaceGiven) {
    const engine::Template rifle{"Rifle", [](Node& root) {
                                     // Added before Barrel exists on purpose: sawBarrel can become
                                     // true only if OnFirstActive waits until the whole function
                                     // has run.
                                     root.AddComponent<SeesItsParts>();
                                     root.CreateChild("Barrel").SetLocalPosition({0, 0, -1});
                                 }};
    Node& parent = MakeNode("Rack");
    parent.SetPosition({10, 0, 0});
    Node& first = engine::Spawn(rifle, {1, 2, 3});
    // The quaternion is the identity, since glm takes w first. World x 12 under a parent at x 10
    // must give local x 2.
    Node& second = engine::Spawn(rifle, {12, 0, 0}, glm::quat(1, 0, 0, 0), &parent);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.name(), "Rifle");
    EXPECT_EQ(first.Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(second.parent(), &parent);
    EXPECT_EQ(second.Position(), glm::vec3(12, 0, 0)) << "the position given is a world position";
    EXPECT_EQ(second.LocalPosition(), glm::vec3(2, 0, 0));
    EXPECT_TRUE(first.GetComponent<SeesItsParts>()->sawBarrel);
    EXPECT_TRUE(second.GetComponent<SeesItsParts>()->sawBarrel);
}

TEST_F(ObjectsTest, DestroyAfterSecondsCountsGameTime) {
    Ref<Node> shell(MakeNode("Shell"));
    engine::Destroy(*shell, 1.0);
    // Stops short of the 1.0 s delay; the next 0.2 s bring the total to 1.1 s and pass it.
    RunFor(0.9);
    EXPECT_TRUE(shell);
    RunFor(0.2);
    EXPECT_FALSE(shell);

    Ref<Node> paused(MakeNode("Paused"));
    engine::Destroy(*paused, 0.5);
    engine::GameClock::speed = 0.0;
    RunFor(2.0);
    EXPECT_TRUE(paused) << "a stopped clock holds delayed destruction";
    // Speed is static state, so it is put back here; the remaining 0.6 s then cover the whole 0.5
    // s delay.
    engine::GameClock::speed = 1.0;
    RunFor(0.6);
    EXPECT_FALSE(paused);
}

TEST_F(ObjectsTest, LookupsFindActiveComponentsAndPartsByIndexNameAndPath) {
    Node& root = MakeNode("Root");
    Node& hidden = root.CreateChild("Hidden");
    hidden.SetActive(false);
    // This marker comes first both in creation order and among the children, so a search that
    // ignored the active state would return it instead of the hand's.
    Marker& hiddenMarker = hidden.AddComponent<Marker>();
    Node& arm = root.CreateChild("Arm");
    Node& hand = arm.CreateChild("Hand");
    Marker& handMarker = hand.AddComponent<Marker>();
    Other& rootOther = root.AddComponent<Other>();

    EXPECT_EQ(engine::FindFirst<Marker>(), &handMarker) << "inactive objects are skipped";
    EXPECT_EQ(engine::FindAll<Marker>(), std::vector<Marker*>{&handMarker});
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &handMarker);
    // Passing true includes inactive nodes, and Hidden comes before Arm, so its marker is the
    // first match.
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &hiddenMarker);
    EXPECT_EQ(handMarker.GetComponentInParent<Other>(), &rootOther);
    EXPECT_EQ(root.Child(1), &arm);
    // An index past the last child gives null, as an unknown name does below.
    EXPECT_EQ(root.Child(5), nullptr);
    EXPECT_EQ(root.Child("Arm"), &arm);
    EXPECT_EQ(root.Child("Leg"), nullptr);
    EXPECT_EQ(engine::FindNode("Root/Arm/Hand"), &hand);
    EXPECT_EQ(engine::FindNode("Root/Arm/Foot"), nullptr);
    EXPECT_EQ(hand.Path(), "Root/Arm/Hand");
}

}  // namespace
