// Per-frame cost of the engine itself: calling components and resuming routines.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

// Measures what the engine spends per frame on components that do nothing and on routines that
// only wait. Both benchmarks build a one-scene engine, add as many nodes to its active scene as
// the benchmark's argument asks for, run one frame untimed, then time RunFrame alone. With the
// bodies empty, the figure is the engine's own calling and resuming.
class EmptyUpdate : public engine::Component {
  public:
    void Update() override {}
};

class Waiter : public engine::Component {
  public:
    engine::Routine EveryFrame() {
        // Must not end: a routine that returned would leave nothing to resume in the later timed
        // frames.
        for (;;) {
            co_await engine::NextFrame{};
        }
    }
};

std::unique_ptr<engine::Engine> MakeEngine() {
    auto made = std::make_unique<engine::Engine>();
    engine::Log::SetPrinting(false);
    made->RegisterScene("Bench", [](engine::SceneSteps&) {});
    made->LoadFirstScene();
    return made;
}

// Frames of 1/100 s, so no fixed step falls due in most frames and the
// figure is Update and PostUpdate calls.
void BM_FrameWithEmptyUpdates(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto running = MakeEngine();
    for (int i = 0; i < count; ++i) {
        engine::ActiveScene()->CreateNode("N" + std::to_string(i)).AddComponent<EmptyUpdate>();
    }
    // One frame before the clock starts, so work done just once for new components stays out of
    // the figure.
    running->RunFrame(0.01);
    for (auto _ : state) {
        running->RunFrame(0.01);
    }
    // An inverted rate is time divided by items: 1000 components in a 1 ms frame read as 1 us
    // each.
    state.counters["per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithEmptyUpdates)->Arg(1000);

void BM_ResumeWaitingRoutines(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto running = MakeEngine();
    for (int i = 0; i < count; ++i) {
        Waiter& waiter = engine::ActiveScene()->CreateNode("W" + std::to_string(i)).AddComponent<Waiter>();
        waiter.StartRoutine(waiter.EveryFrame());
    }
    running->RunFrame(0.01);
    for (auto _ : state) {
        running->RunFrame(0.01);
    }
    state.counters["per_routine"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResumeWaitingRoutines)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
