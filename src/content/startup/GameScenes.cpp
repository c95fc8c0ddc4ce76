/*
 * Ties each scene name to the function that builds it; SetUpGame hands this registration to the
 * app.
 */
#include "content/startup/GameScenes.h"

#include "content/gameplay/GameplayScene.h"
#include "content/menus/MenusScene.h"
#include "content/startup/StartupScene.h"
#include "platform/core/Engine.h"

namespace content {

void RegisterGameScenes() {
    // Stays first: registration follows build order, and the start-up scene is build index 0.
    engine::RegisterScene("Startup", BuildStartupScene);
    engine::RegisterScene("Menus", BuildMenusScene);
    engine::RegisterScene("StoryOne_Levels", BuildGameplayScene);
}

}  // namespace content
