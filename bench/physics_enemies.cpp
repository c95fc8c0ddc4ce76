// Per-frame cost of wandering enemies moving with their character controllers: the whole engine
// frame (fixed steps with the Bullet step, Update with Enemy's decisions, sweeps and ground checks).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "combat/Enemy.h"
#include "content/characters/CharacterFactory.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"

namespace {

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
        building.SetPosition(
            {engine::Random::Range(-150.0f, 150.0f), 5, engine::Random::Range(-150.0f, 150.0f)});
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

glm::vec3 Place(int i) {
    return {static_cast<float>(i % 10) * 6.0f - 30.0f, 0.05f, static_cast<float>(i / 10) * 6.0f - 30.0f};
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

// Whole characters: seven part colliders each following the body, and their animation.
void BM_WanderingCharacters(benchmark::State& state) {
    RunFrames(state, [](engine::Node& mission, int i) {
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
    });
}
BENCHMARK(BM_WanderingCharacters)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
