#include "content/gameplay/GameplayScene.h"

#include "platform/core/Scene.h"

namespace content {

void BuildGameplayScene(engine::SceneSteps& steps) {
    steps.Add([](engine::Scene& scene) { scene.CreateNode("GameplayScene"); });
}

}  // namespace content
