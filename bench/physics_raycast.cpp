// Ray casts against a mission-sized world: a ground slab, buildings, parked cars and characters
// made of part colliders, shot from a sniper's post the way the rifle's rays go.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchTown.h"
#include "content/characters/CharacterFactory.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

// Times single rays through a town that is the same on each run. MakeMissionWorld seeds the random
// numbers, then places buildings, cars and characters and draws the aim points from that one
// sequence, so adding or moving a draw changes everything placed after it. The benchmarks then
// cycle through the aim points, casting one ray per iteration. The struct owns the engine, so it
// has to outlive the loop that queries the physics world.
struct MissionWorld {
    std::unique_ptr<engine::Engine> engine;
    std::vector<glm::vec3> aims;
    glm::vec3 post{0.0f, 25.0f, 160.0f};
};

MissionWorld MakeMissionWorld() {
    MissionWorld world;
    world.engine = bench::MakeBenchEngine(42);
    engine::Scene& scene = *engine::ActiveScene();
    bench::BuildTownBlocks(scene);
    for (int i = 0; i < 20; ++i) {
        // Centred at 0.8 and 1.5 high, a car spans 0.05 to 1.55, just clear of the ground's top at
        // 0.
        bench::AddBox(scene, "Car" + std::to_string(i),
                      {engine::Random::Range(-100.0f, 100.0f), 0.8f, engine::Random::Range(-100.0f, 100.0f)},
                      {2.0f, 1.5f, 4.5f});
    }
    engine::Node& mission = scene.CreateNode("Mission");
    for (int i = 0; i < 20; ++i) {
        content::CharacterSpec sheet;
        sheet.name = "Character" + std::to_string(i);
        sheet.role = content::CharacterRole::Civilian;
        sheet.position = {engine::Random::Range(-80.0f, 80.0f), 0.0f, engine::Random::Range(-80.0f, 80.0f)};
        content::CharacterFactory::Make(mission, sheet);
        // Aim at the characters as a player does, and around them.
        for (int k = 0; k < 50; ++k) {
            // 20 characters with 50 points each give 1000 aims, up to 2 m to the side on x and z,
            // so some rays pass a character by.
            world.aims.push_back(sheet.position + glm::vec3(engine::Random::Range(-2.0f, 2.0f),
                                                            engine::Random::Range(0.0f, 2.0f),
                                                            engine::Random::Range(-2.0f, 2.0f)));
        }
    }
    world.engine->RunFrame(1.0 / 60.0);
    return world;
}

void BM_RaycastMissionWorld(benchmark::State& state) {
    MissionWorld world = MakeMissionWorld();
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Get();
    // Done ahead of the loop, so that moving colliders to their nodes' places is not charged to
    // the first ray.
    physics.SyncTransforms();
    size_t i = 0;
    int hits = 0;
    engine::RaycastHit hit;
    for (auto _ : state) {
        // The index wraps: iteration 1000 takes aim 0 again.
        const glm::vec3 aim = world.aims[i++ % world.aims.size()];
        hits += physics.Raycast(world.post, aim - world.post, hit, 1000.0f);
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
    // The share of rays that hit something: 750 hits in 1000 casts give 0.75. A jump in it means
    // the world changed, and the timings no longer compare.
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.counters["colliders"] = physics.colliderCount();
}
BENCHMARK(BM_RaycastMissionWorld);

// The ground check of a character: a short ray down from its middle.
void BM_ShortGroundRay(benchmark::State& state) {
    MissionWorld world = MakeMissionWorld();
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Get();
    size_t i = 0;
    for (auto _ : state) {
        // The shift puts the start 1 to 5 m from the character on x and z, and 0.5 to 2.5 m up.
        // With a reach of 1 m, only starts no higher than 1 m can touch the ground, so both hits
        // and misses are timed.
        const glm::vec3 from = world.aims[i++ % world.aims.size()] + glm::vec3(3, 0.5f, 3);
        benchmark::DoNotOptimize(physics.Raycast(from, {0, -1, 0}, 1.0f));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShortGroundRay);

}  // namespace

BENCHMARK_MAIN();
