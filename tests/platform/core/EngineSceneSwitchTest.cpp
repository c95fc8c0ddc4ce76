/*
 * Checks that waking a new scene does not skip a root when the one before it leaves the scene.
 * Kept moves itself to the persistent scene from its own OnFirstActive, while the roots are being
 * woken; After and Last must both still wake, which gives a count of two.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

namespace {

// Keeps its own object across scene loads as soon as it first becomes active.
class KeepsItself : public engine::Component {
  public:
    void OnFirstActive() override { engine::KeepAcrossScenes(node()); }
};

class Counts : public engine::Component {
  public:
    void OnFirstActive() override { ++woken; }
    static inline int woken = 0;
};

class SceneSwitch : public testing_support::EngineFixture {};

TEST_F(SceneSwitch, ARootThatKeepsItselfDoesNotHideTheRootAfterIt) {
    // The counter is static and would carry over from an earlier run in the same process.
    Counts::woken = 0;
    engine_->RegisterScene("Next", [](engine::SceneSteps& steps) {
        steps.Add([](engine::Scene& scene) {
            scene.CreateNode("Kept").AddComponent<KeepsItself>();
            scene.CreateNode("After").AddComponent<Counts>();
            scene.CreateNode("Last").AddComponent<Counts>();
        });
    });
    engine::LoadScene("Next");
    RunFrames(1);
    EXPECT_EQ(Counts::woken, 2);
    EXPECT_NE(engine::FindNode("Kept"), nullptr);
    EXPECT_EQ(engine::FindNode("Kept")->scene(), &engine_->persistentScene());
}

}  // namespace
