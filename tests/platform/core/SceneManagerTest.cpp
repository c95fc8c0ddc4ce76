/*
 * Checks how scenes are switched, at once or asynchronously, by stepping the engine frame by
 * frame. The fixture registers a scene named Menus whose four steps each add one node with a
 * probe, counting the builds in stepsBuilt and the probes' hooks in journal. The tests then
 * compare the active scene, the load's progress and the journal before and after the frame in
 * which the switch is due.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

namespace {

using engine::Node;
using engine::Ref;
using testing_support::EngineFixture;
using testing_support::ProbeComponent;

class SceneManagerTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Four building steps, so an asynchronous load takes four frames.
        engine_->RegisterScene("Menus", [this](engine::SceneSteps& steps) {
            for (int i = 0; i < 4; ++i) {
                // Captures i by value, because the step runs after the loop has ended.
                steps.Add([this, i](engine::Scene& scene) {
                    ++stepsBuilt;
                    Node& node = scene.CreateNode("Part" + std::to_string(i));
                    node.AddComponent<ProbeComponent>("part" + std::to_string(i), &journal).recordFrames =
                        false;
                });
            }
        });
    }
    std::vector<std::string> journal;
    int stepsBuilt = 0;
};

TEST_F(SceneManagerTest, LoadSceneSwitchesAtTheEndOfTheFrameAndKeepsKeptNodes) {
    Node& kept = MakeNode("Services");
    kept.AddComponent<ProbeComponent>("kept", &journal).recordFrames = false;
    engine::KeepAcrossScenes(kept);
    Ref<Node> keptRef(kept);
    Ref<Node> left(MakeNode("LeftBehind"));
    RunFrames(1);
    // Forgets the hooks of the kept node's own start, so an entry from it later could come only
    // from the switch.
    journal.clear();

    engine::LoadScene("Menus");
    EXPECT_EQ(engine::ActiveSceneIndex(), 0) << "the switch waits for the end of the frame";
    RunFrames(1);
    EXPECT_EQ(engine::ActiveSceneIndex(), 1);
    EXPECT_EQ(engine::ActiveSceneName(), "Menus");
    EXPECT_FALSE(left);
    ASSERT_TRUE(keptRef);
    EXPECT_EQ(engine::FindNode("Services"), keptRef.get());
    EXPECT_NE(engine::FindNode("Part3"), nullptr);
    for (const std::string& entry : journal) {
        // rfind with position 0 matches only at the start of the entry, which makes it a prefix
        // test.
        EXPECT_EQ(entry.rfind("kept.", 0), std::string::npos) << "the kept node saw " << entry;
    }
}

TEST_F(SceneManagerTest, AsyncLoadReportsRealProgressAndHoldsAtNineTenthsUntilAllowed) {
    auto load = engine::LoadSceneAsync("Menus");
    load->allowActivation = false;
    std::vector<float> progress;
    for (int frame = 0; frame < 8; ++frame) {
        RunFrames(1);
        progress.push_back(load->progress);
    }
    ASSERT_EQ(progress.size(), 8u);
    // The build fills the first nine tenths: one step of four gives 0.9 * 1/4 = 0.225, two give
    // 0.45 and three 0.675.
    EXPECT_FLOAT_EQ(progress[0], 0.225f);
    EXPECT_FLOAT_EQ(progress[1], 0.45f);
    EXPECT_FLOAT_EQ(progress[2], 0.675f);
    // The fourth step reaches 0.9 at index 3, and the load stays there while activation is held
    // back.
    for (size_t i = 3; i < progress.size(); ++i) {
        EXPECT_EQ(progress[i], 0.9f) << "frame " << i << " must hold at exactly 0.9f";
    }
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(engine::ActiveSceneIndex(), 0);
    EXPECT_EQ(stepsBuilt, 4);
    EXPECT_TRUE(journal.empty()) << "nothing of the new scene comes alive before activation";

    load->allowActivation = true;
    RunFrames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(load->progress, 1.0f);
    EXPECT_EQ(engine::ActiveSceneIndex(), 1);
    // Four parts with two hooks each make eight entries; OnStart follows a frame later.
    EXPECT_EQ(journal.size(), 8u) << "every OnFirstActive and OnEnable on activation";
    RunFrames(1);
    EXPECT_EQ(journal.back(), "part3.OnStart");
    EXPECT_EQ(stepsBuilt, 4) << "the scene is built once";
}

TEST_F(SceneManagerTest, AnAllowedAsyncLoadShowsNineTenthsForAFrameBeforeItGoesLive) {
    auto load = engine::LoadSceneAsync("Menus");
    std::vector<float> progress;
    while (!load->isDone) {
        RunFrames(1);
        // The frame that finishes the load is stored as -1, so it cannot be mistaken for a
        // progress value.
        progress.push_back(load->isDone ? -1.0f : load->progress);
        // Ends the test if the load hangs, where the loop would otherwise run forever.
        ASSERT_LT(progress.size(), 20u) << "the load never finished";
    }
    // Reads between frames: 0.9 after the build, then through a whole frame (its updates and its
    // drawing), and only then the switch.
    ASSERT_GE(progress.size(), 3u);
    // The last entry is the -1 of the switch, so size - 3 and size - 2 are the two frames before
    // it.
    EXPECT_EQ(progress[progress.size() - 3], 0.9f);
    EXPECT_EQ(progress[progress.size() - 2], 0.9f) << "the frame before activation reads exactly 0.9f";
    EXPECT_EQ(engine::ActiveSceneName(), "Menus");
    EXPECT_EQ(stepsBuilt, 4);
}

TEST_F(SceneManagerTest, UnknownSceneIsRefusedWithAMessage) {
    engine::LoadScene("Nowhere");
    RunFrames(1);
    EXPECT_EQ(engine::ActiveSceneIndex(), 0);
    EXPECT_TRUE(engine::Log::Contains("LoadScene: no scene named Nowhere"));
}

}  // namespace
