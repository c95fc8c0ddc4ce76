#include "content/menus/MenusScene.h"

#include "platform/core/Scene.h"

namespace content {

void BuildMenusScene(engine::SceneSteps& steps) {
    steps.Add([](engine::Scene& scene) { scene.CreateNode("MenusScene"); });
}

}  // namespace content
