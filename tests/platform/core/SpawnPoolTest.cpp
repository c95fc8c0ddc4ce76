/*
 * Checks that a template wrapped in ReuseInstances hands destroyed instances out again as if newly
 * built. The Flash template counts runs of its builder in builds, while its probe writes hooks to
 * journal and its Timer adds to rang. Most tests spawn an instance, change or destroy it, let a
 * frame pass and spawn again. The node's address, the build count and the pool's KeptCount then
 * tell reuse from a new build.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SpawnPool.h"
#include "platform/core/Template.h"
#include "support/EngineFixture.h"

namespace {

using engine::Node;
using engine::Ref;
using testing_support::EngineFixture;
using testing_support::ProbeComponent;

// Marker is part of the template and carries an enabled flag to restore; Extra is not, so finding
// it on a later instance means a change leaked through.
class Marker : public engine::Component {};
class Extra : public engine::Component {};

// Calls back after a second of its life, unless that life has ended.
class Timer : public engine::Component {
  public:
    int* rang = nullptr;
    void OnStart() override {
        // The call holds this, and a reused instance has the same address, so a call left over
        // from one life would ring in the next.
        Schedule([this] { ++*rang; }, 1.0);
    }
};

class SpawnPoolTest : public EngineFixture {
  protected:
    // A flash with a glow part: the hooks go to the journal, each build is counted.
    engine::Template Flash() {
        return engine::ReuseInstances(
            engine::Template{"Flash", [this](Node& root) {
                                 ++builds;
                                 root.AddComponent<ProbeComponent>("flash", &journal).recordFrames = false;
                                 root.AddComponent<Timer>().rang = &rang;
                                 Node& glow = root.CreateChild("Glow");
                                 glow.SetLocalPosition({0, 0, -1});
                                 // Built disabled, so a reused instance must come back disabled
                                 // even after a life that enabled it.
                                 glow.AddComponent<Marker>().SetEnabled(false);
                             }});
    }
    // Destroys an instance now, as the end of its frame would.
    void DestroyNow(Node& node) {
        // Destruction takes effect at the end of a frame, so one has to run before the pool or the
        // Refs are checked.
        engine::Destroy(node);
        RunFrames(1);
    }

    int builds = 0;
    int rang = 0;
    std::vector<std::string> journal;
};

TEST_F(SpawnPoolTest, ADestroyedInstanceComesBackAsItWasBuiltUnderNewIdentities) {
    const engine::Template flash = Flash();
    Node& first = engine::Spawn(flash, {1, 2, 3});
    RunFrames(1);
    // Refs taken during the first life must stay empty even once the same node is alive again,
    // which a bare pointer could not show.
    Ref<Node> firstLife(first);
    Ref<Marker> firstMarker(*first.Child("Glow")->GetComponent<Marker>());
    // What its life changes about it.
    Node& glow = *first.Child("Glow");
    glow.SetName("Spent");
    glow.SetLocalPosition({5, 5, 5});
    glow.GetComponent<Marker>()->SetEnabled(true);
    first.SetLocalScale({2, 2, 2});
    first.SetActive(false);
    first.SetActive(true);
    DestroyNow(first);
    EXPECT_FALSE(firstLife) << "a Ref to the destroyed instance reads empty, as for a deleted one";
    EXPECT_FALSE(firstMarker);
    EXPECT_EQ(flash.pool->KeptCount(), 1);

    journal.clear();
    Node& second = engine::Spawn(flash, {7, 0, 0});
    RunFrames(1);
    // Comparing addresses proves the reuse; the checks after it prove that name, position, scale
    // and enabled flag were reset.
    EXPECT_EQ(&second, &first) << "the kept instance is handed out";
    EXPECT_EQ(builds, 1) << "and not built again";
    EXPECT_EQ(flash.pool->KeptCount(), 0);
    EXPECT_FALSE(firstLife) << "the new life is not the old one";
    EXPECT_EQ(second.name(), "Flash");
    EXPECT_EQ(second.Position(), glm::vec3(7, 0, 0));
    EXPECT_EQ(second.LocalScale(), glm::vec3(1, 1, 1));
    EXPECT_EQ(second.scene(), &scene());
    ASSERT_NE(second.Child("Glow"), nullptr);
    EXPECT_EQ(second.Child("Glow")->LocalPosition(), glm::vec3(0, 0, -1));
    EXPECT_FALSE(second.Child("Glow")->GetComponent<Marker>()->enabled());
    EXPECT_EQ(engine::FindNode("Flash"), &second);
    EXPECT_EQ(journal, (std::vector<std::string>{"flash.OnFirstActive", "flash.OnEnable", "flash.OnStart"}))
        << "every hook of a fresh instance, from the first";

    journal.clear();
    DestroyNow(second);
    EXPECT_EQ(journal, (std::vector<std::string>{"flash.OnDisable", "flash.OnDestroy"}));
    EXPECT_EQ(engine::FindNode("Flash"), nullptr) << "a kept instance is in no scene";
}

TEST_F(SpawnPoolTest, WhatOneLifeLeftWaitingNeverReachesTheNext) {
    const engine::Template flash = Flash();
    Node& first = engine::Spawn(flash, {0, 0, 0});
    // Timeline: the first life is due to end at 1.0 s but is destroyed at about 0.5 s. After 0.7 s
    // more the clock is near 1.2 s, past both the old destruction and the old Timer call, while
    // the second life is only 0.7 s old. Another 0.5 s takes that life past its own second, so
    // rang becomes 1.
    engine::Destroy(first, 1.0);
    RunFor(0.5);
    DestroyNow(first);
    Node& second = engine::Spawn(flash, {0, 0, 0});
    ASSERT_EQ(&second, &first);
    Ref<Node> secondLife(second);
    RunFor(0.7);
    EXPECT_TRUE(secondLife) << "the first life's timed destruction does not take the second";
    EXPECT_EQ(rang, 0) << "the first life's scheduled call was cancelled with it";
    RunFor(0.5);
    EXPECT_EQ(rang, 1) << "the second life's own call comes at its own second";
}

TEST_F(SpawnPoolTest, AnInstanceThatGainedOrLostPartsIsBuiltAgain) {
    const struct {
        const char* change;
        std::function<void(Node&)> make;
    } cases[] = {
        {"a component added", [](Node& flash) { flash.AddComponent<Extra>(); }},
        {"a component destroyed", [](Node& flash) { engine::Destroy(*flash.GetComponent<Timer>()); }},
        {"a part added", [](Node& flash) { flash.CreateChild("Spark"); }},
        {"a part destroyed", [](Node& flash) { engine::Destroy(*flash.Child("Glow")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        builds = 0;
        const engine::Template flash = Flash();
        Node& first = engine::Spawn(flash, {0, 0, 0});
        c.make(first);
        // Lets the change settle first, since a component or part passed to Destroy goes at the
        // end of the frame.
        RunFrames(1);
        DestroyNow(first);
        EXPECT_EQ(flash.pool->KeptCount(), 0);
        Node& second = engine::Spawn(flash, {0, 0, 0});
        // One build per spawn: the altered instance was not kept, so the second spawn ran the
        // builder again.
        EXPECT_EQ(builds, 2);
        EXPECT_EQ(second.GetComponent<Extra>(), nullptr);
        EXPECT_NE(second.GetComponent<Timer>(), nullptr);
        EXPECT_EQ(second.ChildCount(), 1);
        // Clears the scene before the next case makes its own template.
        DestroyNow(second);
    }
}

TEST_F(SpawnPoolTest, NothingIsKeptPastItsTemplateOrItsApp) {
    engine::Template flash = Flash();
    Node& orphan = engine::Spawn(flash, {0, 0, 0});
    // Drops the template's hold on the pool while an instance is still alive.
    flash.pool.reset();
    DestroyNow(orphan);  // its pool is gone: it is deleted, and the sanitizers see it go whole

    flash = Flash();
    DestroyNow(engine::Spawn(flash, {0, 0, 0}));
    ASSERT_EQ(flash.pool->KeptCount(), 1);
    // The template outlives the engine here, so its pool still holds an instance from the old one
    // when SetUp makes the next.
    engine_.reset();
    EngineFixture::SetUp();
    builds = 0;
    Node& fresh = engine::Spawn(flash, {0, 0, 0});
    EXPECT_EQ(builds, 1) << "an instance of the app before is never handed to this one";
    RunFrames(1);
    EXPECT_EQ(fresh.GetComponents<ProbeComponent>().size(), 1u);
}

}  // namespace
