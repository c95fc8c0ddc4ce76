#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"

namespace bench {

// A quiet engine with one empty scene loaded, seeded so a benchmark's world is the same every run.
inline std::unique_ptr<engine::Engine> MakeBenchEngine(uint32_t seed) {
    auto made = std::make_unique<engine::Engine>();
    engine::Log::SetPrinting(false);
    made->RegisterScene("Bench", [](engine::SceneSteps&) {});
    made->LoadFirstScene();
    engine::Random::Seed(seed);
    return made;
}

// A static box collider standing in the scene.
inline void AddBox(engine::Scene& scene, const std::string& name, glm::vec3 at, glm::vec3 size) {
    engine::Node& node = scene.CreateNode(name);
    node.SetPosition(at);
    node.AddComponent<engine::BoxCollider>(size);
}

// The mission-sized town the physics and ballistics benchmarks shoot through: a 400 m ground
// slab and forty box buildings scattered in front of the sniper's post.
inline void BuildTownBlocks(engine::Scene& scene) {
    AddBox(scene, "Ground", {0, -0.5f, 0}, {400, 1, 400});
    for (int i = 0; i < 40; ++i) {
        const glm::vec3 size(engine::Random::Range(6.0f, 20.0f), engine::Random::Range(6.0f, 40.0f),
                             engine::Random::Range(6.0f, 20.0f));
        AddBox(scene, "Building" + std::to_string(i),
               {engine::Random::Range(-150.0f, 150.0f), size.y / 2, engine::Random::Range(-150.0f, 100.0f)},
               size);
    }
}

}  // namespace bench
