/*
 * Runs small node trees frame by frame and compares a journal of strings with an exact expected
 * list, so a hook that comes early, late, twice or not at all fails the test. The parameterised
 * half pairs a scenario function with its expected journal: the fixture passes itself and its
 * journal to the scenario, then compares. Scenarios push markers such as "--frame" to separate
 * what a call does at once from what the next frame does. The FrameOrder half builds its
 * components in the test bodies and checks the order of steps inside a frame.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

namespace {

using engine::Node;
using testing_support::EngineFixture;
using testing_support::ProbeComponent;
using Journal = std::vector<std::string>;

// Activates another node from its own OnStart.
class ActivatesInStart : public engine::Component {
  public:
    // Both pointers are borrowed, so the target node and the journal must still exist when OnStart
    // and Update run.
    ActivatesInStart(Node* target, Journal* journal) : target_(target), journal_(journal) {}
    void OnStart() override {
        // Written before the activation because the target's OnFirstActive and OnEnable run inside
        // SetActive and must land after this entry.
        journal_->push_back("x.OnStart");
        target_->SetActive(true);
    }
    void Update() override { journal_->push_back("x.Update"); }

  private:
    Node* target_;
    Journal* journal_;
};

// Journals each per-frame step so a frame's order can be read back.
class FrameSteps : public engine::Component {
  public:
    explicit FrameSteps(Journal* journal) : journal_(journal) {}
    void FixedUpdate() override { journal_->push_back("FixedUpdate"); }
    void Update() override { journal_->push_back("Update"); }
    void PostUpdate() override { journal_->push_back("PostUpdate"); }
    // The wait puts the entry one frame after the routine is started. The coroutine reaches the
    // journal through this component, so the component must still be alive when it resumes.
    engine::Routine NextFrameStep() {
        co_await engine::NextFrame{};
        journal_->push_back("routine");
    }

  private:
    Journal* journal_;
};

// One frame hook each: a component is left out of the hooks its class does nothing in, and must
// keep the ones it has.
class OnlyUpdates : public engine::Component {
  public:
    OnlyUpdates(std::string label, Journal* journal) : label_(std::move(label)), journal_(journal) {}
    void Update() override { journal_->push_back(label_ + ".Update"); }

  private:
    std::string label_;
    Journal* journal_;
};
// Has no Update of its own: the hook comes from a base between it and Component, and must still
// count as one the class has.
class InheritsUpdates : public OnlyUpdates {
  public:
    using OnlyUpdates::OnlyUpdates;
};
class OnlyFixedSteps : public engine::Component {
  public:
    explicit OnlyFixedSteps(Journal* journal) : journal_(journal) {}
    void FixedUpdate() override { journal_->push_back("f.FixedUpdate"); }

  private:
    Journal* journal_;
};
// Stands among components that do have hooks, to show that it neither disturbs their order nor
// drops out of the live component count.
class NoFrameHooks : public engine::Component {};

// Adds a probe that writes entries of the form "label.Hook". Frame calls stay out of the journal
// unless frames is true, which keeps the expected lists short. Setting the flag after AddComponent
// is early enough, since frame calls come from RunFrames.
ProbeComponent& Probe(Node& node, const std::string& label, Journal& journal, bool frames = false) {
    auto& probe = node.AddComponent<ProbeComponent>(label, &journal);
    probe.recordFrames = frames;
    return probe;
}

// The comparison is plain equality, so expected must hold the whole journal, markers included.
struct LifecycleCase {
    const char* name;
    // Builds and drives the scenario; may push markers into the journal.
    std::function<void(EngineFixture&, Journal&)> run;
    Journal expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LifecycleCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const LifecycleCase& c, std::ostream* os) {
    *os << c.name;
}

// The scenarios are free functions, so the fixture members they need are made public here.
class LifecycleOrder : public EngineFixture, public ::testing::WithParamInterface<LifecycleCase> {
  public:
    using EngineFixture::MakeNode;
    using EngineFixture::RunFrames;
    engine::Engine& engine() { return *engine_; }
    // Outlives the probes: they report their OnDisable when the engine is torn down.
    Journal journal;
};

// The comparison happens in the test body, before teardown, so the OnDisable calls that teardown
// causes are not part of the expected lists.
TEST_P(LifecycleOrder, HooksArriveInContractOrder) {
    GetParam().run(*this, journal);
    EXPECT_EQ(journal, GetParam().expected);
}

void LoadSceneWithTwoProbes(EngineFixture& f, Journal& j) {
    // The downcast holds because the scenarios are run from the LifecycleOrder test, which passes
    // itself. The other scenarios rely on the same rule.
    auto& fx = static_cast<LifecycleOrder&>(f);
    fx.engine().RegisterScene("Two", [&j](engine::SceneSteps& steps) {
        steps.Add([&j](engine::Scene& scene) {
            // B is a child of A and C is a second root, so the expected order a, b, c is parent,
            // then its child, then the next root.
            Node& a = scene.CreateNode("A");
            Probe(a, "a", j);
            Probe(a.CreateChild("B"), "b", j);
            Probe(scene.CreateNode("C"), "c", j);
        });
    });
    engine::LoadScene("Two");
    // The switch comes at the end of the first frame and the starts in the second. The third would
    // expose a repeated OnStart.
    fx.RunFrames(3);
}

// The two frames before the first marker must leave no entry, because the node is inactive. The
// markers then show that OnFirstActive and OnEnable run inside SetActive, while OnStart waits for
// the frame.
void LateActivation(EngineFixture& f, Journal& j) {
    auto& fx = static_cast<LifecycleOrder&>(f);
    Node& late = fx.MakeNode("Late", false);
    Probe(late, "late", j, true);
    fx.RunFrames(2);
    j.push_back("--activate");
    late.SetActive(true);
    j.push_back("--frame");
    fx.RunFrames(1);
}

// The target is activated while the start pass is already running. Its OnStart must join that
// pass, so y.OnStart comes before x.Update and the target gets its Update in the same frame.
void ActivationDuringStart(EngineFixture& f, Journal& j) {
    auto& fx = static_cast<LifecycleOrder&>(f);
    Node& target = fx.MakeNode("Target", false);
    Probe(target, "y", j, true);
    Node& starter = fx.MakeNode("Starter");
    starter.AddComponent<ActivatesInStart>(&target, &j);
    fx.RunFrames(1);
}

// Activates the nodes in the reverse of their creation order, so that starting by creation order
// would give a different journal.
void StartsInEnableOrder(EngineFixture& f, Journal& j) {
    auto& fx = static_cast<LifecycleOrder&>(f);
    Node& first = fx.MakeNode("First", false);
    Node& second = fx.MakeNode("Second", false);
    Probe(first, "first", j);
    Probe(second, "second", j);
    fx.RunFrames(1);
    second.SetActive(true);
    first.SetActive(true);
    fx.RunFrames(1);
}

// Toggles the component first and its node afterwards; both ways give the same OnDisable and
// OnEnable pair. The last frame would show a second OnStart if enabling again queued one.
void DisableAndEnable(EngineFixture& f, Journal& j) {
    auto& fx = static_cast<LifecycleOrder&>(f);
    Node& node = fx.MakeNode("Node");
    ProbeComponent& p = Probe(node, "p", j);
    fx.RunFrames(1);
    p.SetEnabled(false);
    fx.RunFrames(1);
    p.SetEnabled(true);
    node.SetActive(false);
    node.SetActive(true);
    fx.RunFrames(1);
}

// Disabling the probe before any frame leaves its start pending: two frames pass without OnStart,
// and the first frame after enabling delivers it, followed by Update and PostUpdate.
void DisabledBeforeItsStart(EngineFixture& f, Journal& j) {
    auto& fx = static_cast<LifecycleOrder&>(f);
    ProbeComponent& p = Probe(fx.MakeNode("Node"), "p", j, true);
    p.SetEnabled(false);
    fx.RunFrames(2);
    j.push_back("--enable");
    p.SetEnabled(true);
    fx.RunFrames(1);
}

void DisabledGetsNoFrameCalls(EngineFixture& f, Journal& j) {
    auto& fx = static_cast<LifecycleOrder&>(f);
    ProbeComponent& p = Probe(fx.MakeNode("Node"), "p", j, true);
    // With 0.02 s frames the expected journal has no fixed step in the first frame and one in the
    // second, placed before that frame's Update.
    fx.RunFrames(2, 0.02);
    p.SetEnabled(false);
    fx.RunFrames(3, 0.02);
}

// Nothing may appear between the last OnStart and "--queued", which shows that Destroy itself
// calls no hook. At the end of the frame the parent gets OnDisable and OnDestroy before its child
// does.
void DestroyedAtEndOfFrame(EngineFixture& f, Journal& j) {
    auto& fx = static_cast<LifecycleOrder&>(f);
    Node& node = fx.MakeNode("Node");
    Probe(node, "p", j);
    Probe(node.CreateChild("Child"), "child", j);
    fx.RunFrames(1);
    engine::Destroy(node);
    j.push_back("--queued");
    fx.RunFrames(2);
}

// The node was never active, so there is no OnEnable to pair with an OnDisable, and OnDestroy is
// left out too. The expected journal is empty.
void NeverActiveIsDestroyedQuietly(EngineFixture& f, Journal& j) {
    auto& fx = static_cast<LifecycleOrder&>(f);
    Node& node = fx.MakeNode("Hidden", false);
    Probe(node, "p", j);
    fx.RunFrames(1);
    engine::Destroy(node);
    fx.RunFrames(1);
}

const LifecycleCase kCases[] = {
    {"SceneLoadEnablesEverythingBeforeAnyStart",
     LoadSceneWithTwoProbes,
     {"a.OnFirstActive", "a.OnEnable", "b.OnFirstActive", "b.OnEnable", "c.OnFirstActive", "c.OnEnable",
      "a.OnStart", "b.OnStart", "c.OnStart"}},
    {"LateActivationStartsInTheNextFrame",
     LateActivation,
     {"--activate", "late.OnFirstActive", "late.OnEnable", "--frame", "late.OnStart", "late.Update",
      "late.PostUpdate"}},
    {"ActivationDuringOnStartStartsInTheSamePass",
     ActivationDuringStart,
     {"x.OnStart", "y.OnFirstActive", "y.OnEnable", "y.OnStart", "x.Update", "y.Update", "y.PostUpdate"}},
    {"ComponentsStartInTheOrderTheyWereEnabled",
     StartsInEnableOrder,
     {"second.OnFirstActive", "second.OnEnable", "first.OnFirstActive", "first.OnEnable", "second.OnStart",
      "first.OnStart"}},
    {"DisableAndEnableRepeatWithoutASecondStart",
     DisableAndEnable,
     {"p.OnFirstActive", "p.OnEnable", "p.OnStart", "p.OnDisable", "p.OnEnable", "p.OnDisable",
      "p.OnEnable"}},
    {"DisabledBeforeItsStartWaitsUntilEnabled",
     DisabledBeforeItsStart,
     {"p.OnFirstActive", "p.OnEnable", "p.OnDisable", "--enable", "p.OnEnable", "p.OnStart", "p.Update",
      "p.PostUpdate"}},
    {"DisabledGetsNoUpdateNorFixedUpdate",
     DisabledGetsNoFrameCalls,
     {"p.OnFirstActive", "p.OnEnable", "p.OnStart", "p.Update", "p.PostUpdate", "p.FixedUpdate", "p.Update",
      "p.PostUpdate", "p.OnDisable"}},
    {"DestroyRunsAtTheEndOfTheFrameOnTheWholeTree",
     DestroyedAtEndOfFrame,
     {"p.OnFirstActive", "p.OnEnable", "child.OnFirstActive", "child.OnEnable", "p.OnStart", "child.OnStart",
      "--queued", "p.OnDisable", "p.OnDestroy", "child.OnDisable", "child.OnDestroy"}},
    {"NeverActiveObjectGetsNoHooksWhenDestroyed", NeverActiveIsDestroyedQuietly, {}},
};

// GoogleTest makes the returned string part of the test name, so case names must be unique and use
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Engine, LifecycleOrder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

using FrameOrder = EngineFixture;

// Updates are expected in enable order, a before b, although components without an Update stand
// before, between and after them. Fixed steps run as their own pass ahead of the updates, so
// f.FixedUpdate comes first although its component was enabled after a.
TEST_F(FrameOrder, EachComponentGetsTheFrameHooksItHasInTheOrderItWasEnabled) {
    Journal journal;
    MakeNode("Idle").AddComponent<NoFrameHooks>();
    auto& a = MakeNode("A").AddComponent<OnlyUpdates>("a", &journal);
    MakeNode("Fixed").AddComponent<OnlyFixedSteps>(&journal);
    MakeNode("B").AddComponent<InheritsUpdates>("b", &journal);
    MakeNode("Idle2").AddComponent<NoFrameHooks>();
    RunFrames(2, 0.02);
    EXPECT_EQ(journal, (Journal{"a.Update", "b.Update", "f.FixedUpdate", "a.Update", "b.Update"}));

    journal.clear();
    a.SetEnabled(false);
    a.SetEnabled(true);  // enabled again: it queues behind b
    MakeNode("Late").AddComponent<OnlyUpdates>("c", &journal);
    RunFrames(1, 0.02);
    EXPECT_EQ(journal, (Journal{"f.FixedUpdate", "b.Update", "a.Update", "c.Update"}));
    // Six are two idle components, a, the fixed one, b and c. Components without frame hooks still
    // count as live.
    EXPECT_EQ(engine_->LiveComponentCount(), 6);
}

TEST_F(FrameOrder, FixedStepsThenUpdateThenDueWorkThenPostUpdate) {
    Journal journal;
    Node& node = MakeNode("Node");
    FrameSteps& steps = node.AddComponent<FrameSteps>(&journal);
    RunFrames(1, 0.01);
    // Drops the entries of the warm-up frame, so the list below describes exactly one frame.
    journal.clear();
    steps.StartRoutine(steps.NextFrameStep());
    // A delay of zero makes the call due in the coming frame, where it is expected after the
    // resumed routine and before PostUpdate.
    steps.Schedule([&] { journal.push_back("scheduled"); }, 0.0);
    RunFrames(1, 0.02);
    EXPECT_EQ(journal, (Journal{"FixedUpdate", "Update", "routine", "scheduled", "PostUpdate"}));
    engine::Destroy(node);
    // Carries out the queued destruction while the local journal, which the component points to,
    // still exists.
    RunFrames(1);
}

}  // namespace
