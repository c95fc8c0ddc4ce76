#include "content/startup/StartupScene.h"

#include "platform/core/Scene.h"

namespace content {

void BuildStartupScene(engine::SceneSteps& steps) {
    steps.Add([](engine::Scene& scene) { scene.CreateNode("StartupScene"); });
}

}  // namespace content
