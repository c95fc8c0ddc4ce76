#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"

namespace testing_support {

// A fresh engine per test, with one empty scene loaded, a fake local clock and
// a quiet log, like a fresh launch of the app.
class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames of `frameSeconds` real time until `seconds` have passed.
    void RunFor(double seconds, double frameSeconds = 1.0 / 60.0);
    void RunFrames(int frames, double frameSeconds = 1.0 / 60.0);
    engine::Scene& scene() { return *engine::ActiveScene(); }
    engine::Node& MakeNode(const std::string& name, bool active = true);

    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<engine::FakeLocalClock> clock_;
};

// The first node named `name` in the tree under `root` (itself included), depth first.
engine::Node* FindPart(engine::Node& root, const std::string& name);

// Records the hooks it receives, in order, into a shared journal.
class ProbeComponent : public engine::Component {
  public:
    explicit ProbeComponent(std::string label, std::vector<std::string>* journal)
        : label_(std::move(label)), journal_(journal) {}

    void OnFirstActive() override { Record("OnFirstActive"); }
    void OnEnable() override { Record("OnEnable"); }
    void OnStart() override { Record("OnStart"); }
    void Update() override { Record("Update"); }
    void PostUpdate() override { Record("PostUpdate"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

    bool recordFrames = true;  // off: only the one-off hooks are journaled

  private:
    void Record(const char* hook) {
        const std::string h = hook;
        if (!recordFrames && (h == "Update" || h == "PostUpdate" || h == "FixedUpdate")) {
            return;
        }
        journal_->push_back(label_ + "." + h);
    }
    std::string label_;
    std::vector<std::string>* journal_;
};

}  // namespace testing_support
