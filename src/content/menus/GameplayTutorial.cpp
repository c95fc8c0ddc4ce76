#include "content/menus/GameplayTutorial.h"

#include "content/menus/MenuWidgets.h"
#include "menus/Tutorial.h"

namespace content {

Tutorial& BuildGameplayTutorial(engine::Node& hud) {
    const engine::RectSpec place = engine::RectSpec::At({0.5f, 0.0f}, {0.0f, 130.0f}, {760, 84});
    return MakeTutorial(hud, "Tutorial", WhichTutorial::GamePlay,
                        {{"Drag anywhere on the view to look around and aim", place},
                         {"Slide the zoom bar to zoom the scope in and out", place},
                         {"Hold the breath button to steady the rifle before you shoot", place},
                         {"Tap the fire button to shoot: a head shot drops any target at once", place}},
                        3.0f);
}

}  // namespace content
