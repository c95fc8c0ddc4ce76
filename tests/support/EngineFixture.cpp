/*
 * Gives each test its own engine with fake time: SetUp builds the engine, installs the clock and
 * loads the empty scene, the Run methods step frames, and TearDown destroys the engine. FindPart
 * searches any node tree on its own.
 */
#include "support/EngineFixture.h"

namespace testing_support {

void EngineFixture::SetUp() {
    engine_ = std::make_unique<engine::Engine>();
    engine::Log::SetPrinting(false);
    clock_ = std::make_shared<engine::FakeLocalClock>(engine::LocalClock::kUnixEpochTicks);
    engine::LocalClock::Install(clock_);
    engine_->RegisterScene("Test", [](engine::SceneSteps&) {});
    engine_->LoadFirstScene();
}

void EngineFixture::TearDown() {
    // The engine goes first, while the log is still quiet, so nothing its destruction logs is
    // printed.
    engine_.reset();
    engine::Log::SetPrinting(true);
}

void EngineFixture::RunFor(double seconds, double frameSeconds) {
    // Rounds to the nearest whole frame, since the cast alone would drop a frame when 1 / (1/60)
    // lands just under 60.
    const int frames = static_cast<int>(seconds / frameSeconds + 0.5);
    RunFrames(frames, frameSeconds);
}

void EngineFixture::RunFrames(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) {
        engine_->RunFrame(frameSeconds);
    }
}

engine::Node& EngineFixture::MakeNode(const std::string& name, bool active) {
    engine::Node& node = scene().CreateNode(name);
    node.SetActive(active);
    return node;
}

engine::Node* FindPart(engine::Node& root, const std::string& name) {
    if (root.name() == name) {
        return &root;
    }
    for (const auto& child : root.children()) {
        if (engine::Node* found = FindPart(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace testing_support
