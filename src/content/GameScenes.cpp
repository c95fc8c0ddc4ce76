/*
 * Registers the Startup scene, whose one build step creates a node named Splash.
 */
#include "content/GameScenes.h"

#include "platform/core/Engine.h"

namespace content {

void RegisterGameScenes() {
    engine::RegisterScene("Startup", [](engine::SceneSteps& steps) {
        steps.Add([](engine::Scene& scene) { scene.CreateNode("Splash"); });
    });
}

}  // namespace content
