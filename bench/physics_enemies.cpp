// Per-frame cost of wandering enemies moving with their character controllers: the whole engine
// frame (fixed steps with the Bullet step, Update with Enemy's decisions, sweeps and ground checks).
// CharacterScaling runs 50, 100 and 200 whole characters one after another and reports how the
// frame grows with them; under callgrind (--instr-atstart=no) each count's measured frames are
// dumped on their own ("characters=N").
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_DUMP_STATS_AT(label)
#endif

#include "combat/Enemy.h"
#include "content/characters/CharacterFactory.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"

namespace {

// Characters start on a grid 6 m apart, ten to a row, as many rows as they need (200: 20 rows).
glm::vec3 Place(int i) {
    return {static_cast<float>(i % 10) * 6.0f - 30.0f, 0.05f, static_cast<float>(i / 10) * 6.0f - 30.0f};
}

// A building's spot, clear of the start grid: a character that starts inside a building is pushed
// out of it the shortest way, down through the ground, and falls for the rest of the run, casting
// a ground ray every frame, which measures the fall, not the crowd.
glm::vec3 BuildingSpot() {
    constexpr float kClear = 5.0f + 0.35f + 0.5f;  // the building's half size, a capsule, a margin
    const glm::vec3 gridMin = Place(0), gridMax = Place(199);
    for (;;) {
        const glm::vec3 spot(engine::Random::Range(-150.0f, 150.0f), 5,
                             engine::Random::Range(-150.0f, 150.0f));
        const bool onGrid = spot.x > gridMin.x - kClear && spot.x < gridMax.x + kClear &&
                            spot.z > gridMin.z - kClear && spot.z < gridMax.z + kClear;
        if (!onGrid) {
            return spot;
        }
    }
}

std::unique_ptr<engine::Engine> MakeWorld() {
    auto made = std::make_unique<engine::Engine>();
    engine::Log::SetPrinting(false);
    made->RegisterScene("Bench", [](engine::SceneSteps&) {});
    made->LoadFirstScene();
    engine::Random::Seed(5);
    engine::Scene& scene = *engine::ActiveScene();
    engine::Node& ground = scene.CreateNode("Ground");
    ground.SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>(glm::vec3(500, 1, 500));
    for (int i = 0; i < 30; ++i) {
        engine::Node& building = scene.CreateNode("Building" + std::to_string(i));
        building.SetPosition(BuildingSpot());
        building.AddComponent<engine::BoxCollider>(glm::vec3(10, 10, 10));
    }
    return made;
}

void Wanderer(engine::Node& node) {
    auto& enemy = node.AddComponent<Enemy>();
    enemy.PatolDistance = 60.0f;
    enemy.AiDelayMin = 2.0f;
    enemy.AiDelayMax = 6.0f;
}

template <class Setup>
void RunFrames(benchmark::State& state, Setup setup) {
    auto running = MakeWorld();
    engine::Node& mission = engine::ActiveScene()->CreateNode("Mission");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        setup(mission, i);
    }
    // Let them land and spread out before timing.
    for (int i = 0; i < 120; ++i) {
        running->RunFrame(1.0 / 60.0);
    }
    for (auto _ : state) {
        running->RunFrame(1.0 / 60.0);
    }
    state.counters["us_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Capsules only: the controller and Enemy's own work.
void BM_WanderingControllers(benchmark::State& state) {
    RunFrames(state, [](engine::Node& mission, int i) {
        engine::Node& node = mission.CreateChild("Enemy" + std::to_string(i));
        node.SetPosition(Place(i));
        node.AddComponent<engine::CharacterController>(0.35f, 1.78f);
        Wanderer(node);
    });
}
BENCHMARK(BM_WanderingControllers)->Arg(50)->Unit(benchmark::kMicrosecond);

void WanderingCharacter(engine::Node& mission, int i) {
    content::CharacterSpec sheet;
    sheet.name = "Enemy" + std::to_string(i);
    sheet.role = content::CharacterRole::Gunman;
    sheet.position = Place(i);
    sheet.wander = true;
    engine::Node& node = content::CharacterFactory::Make(mission, sheet);
    auto* enemy = node.GetComponent<Enemy>();
    enemy->PatolDistance = 60.0f;
    enemy->AiDelayMin = 2.0f;
    enemy->AiDelayMax = 6.0f;
}

// Whole characters: seven part colliders each following the body, and their animation.
void BM_WanderingCharacters(benchmark::State& state) {
    RunFrames(state, WanderingCharacter);
}
BENCHMARK(BM_WanderingCharacters)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// Microseconds a frame of `count` wandering characters, over a fixed run of frames.
double FrameOfCharacters(int count) {
    auto running = MakeWorld();
    engine::Node& mission = engine::ActiveScene()->CreateNode("Mission");
    for (int i = 0; i < count; ++i) {
        WanderingCharacter(mission, i);
    }
    for (int i = 0; i < 120; ++i) {
        running->RunFrame(1.0 / 60.0);
    }
    constexpr int kFrames = 240;
    const auto start = std::chrono::steady_clock::now();
    CALLGRIND_START_INSTRUMENTATION;
    for (int i = 0; i < kFrames; ++i) {
        running->RunFrame(1.0 / 60.0);
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS_AT(("characters=" + std::to_string(count)).c_str());
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count() / kFrames;
}

// The same frames at 50, 100 and 200 characters: a frame should grow with the characters in it,
// not with their square (ratio_200 at most 4.5).
void BM_CharacterScaling(benchmark::State& state) {
    double at50 = 0, at100 = 0, at200 = 0;
    for (auto _ : state) {
        at50 = FrameOfCharacters(50);
        at100 = FrameOfCharacters(100);
        at200 = FrameOfCharacters(200);
    }
    state.counters["us_50"] = at50;
    state.counters["us_100"] = at100;
    state.counters["us_200"] = at200;
    state.counters["ratio_100"] = at100 / at50;
    state.counters["ratio_200"] = at200 / at50;
}
BENCHMARK(BM_CharacterScaling)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
