// Bullets in flight against a mission-sized world: a ground slab, buildings and characters made of
// part colliders. Each iteration is one fixed step of 100 bullets (ray casts, hits, penetration).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchTown.h"
#include "content/characters/CharacterFactory.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/weaponkit/Ballistics.h"
#include "platform/weaponkit/WindHolder.h"

namespace {

// Held constant by topping up after each step, so iterations do comparable work however many
// bullets have just landed.
constexpr int kBullets = 100;
// All shots start here. A target near the origin is about 162 units away, roughly 0.2 seconds at
// the 800 launch speed.
const glm::vec3 kPost{0.0f, 25.0f, 160.0f};

// Fills aims with ten points around each of 20 characters, 200 in all, so a full magazine of 100
// bullets uses half the list before any point repeats.
std::unique_ptr<engine::Engine> MakeMissionWorld(std::vector<glm::vec3>& aims) {
    auto engine = bench::MakeBenchEngine(7);
    engine::Scene& scene = *engine::ActiveScene();
    bench::BuildTownBlocks(scene);
    engine::Node& mission = scene.CreateNode("Mission");
    for (int i = 0; i < 20; ++i) {
        content::CharacterSpec sheet;
        sheet.name = "Character" + std::to_string(i);
        sheet.position = {engine::Random::Range(-80.0f, 80.0f), 0.0f, engine::Random::Range(-80.0f, 80.0f)};
        sheet.hp = 1000000;  // they stay up, so every step has bodies to strike
        content::CharacterFactory::Make(mission, sheet);
        for (int k = 0; k < 10; ++k) {
            // Offsets reach 1.5 to either side, so some shots may pass beside the body rather than
            // strike it.
            aims.push_back(sheet.position + glm::vec3(engine::Random::Range(-1.5f, 1.5f),
                                                      engine::Random::Range(0.2f, 2.0f), 0.0f));
        }
    }
    scene.CreateNode("Environment").AddComponent<engine::WindHolder>(glm::vec3(3.0f, 0.0f, 1.0f));
    // One frame runs here so that whatever the engine does in it stays out of the measured steps.
    engine->RunFrame(1.0 / 60.0);
    return engine;
}

// Normalising the direction first gives each bullet the same speed whatever its target's distance.
engine::BulletShot ShotAt(glm::vec3 aim) {
    engine::BulletShot shot;
    shot.origin = kPost;
    shot.velocity = glm::normalize(aim - kPost) * 800.0f;
    shot.damage = 1;
    shot.penetration = 1;
    return shot;
}

void BulletsInFlightPerFixedStep(benchmark::State& state) {
    std::vector<glm::vec3> aims;
    auto engine = MakeMissionWorld(aims);
    engine::Ballistics& ballistics = engine::Ballistics::Get();
    size_t next = 0;
    // Ends only because each Launch raises the in-flight count. The index next lives outside the
    // lambda, so later calls carry on through the aims and wrap at the end.
    auto topUp = [&] {
        while (ballistics.inFlight() < kBullets) {
            ballistics.Launch(ShotAt(aims[next++ % aims.size()]));
        }
    };
    topUp();
    for (int i = 0; i < 3; ++i) {  // spread the bullets along their flights
        ballistics.Step(static_cast<float>(engine::GameClock::kFixedStep));
        topUp();
    }
    for (auto _ : state) {
        ballistics.Step(static_cast<float>(engine::GameClock::kFixedStep));
        // Relaunching is paused out of the timing; the figure covers Step alone.
        state.PauseTiming();
        topUp();
        state.ResumeTiming();
    }
    state.counters["bullets"] = kBullets;
}
BENCHMARK(BulletsInFlightPerFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
