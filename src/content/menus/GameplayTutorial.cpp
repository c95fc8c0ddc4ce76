/*
 * Places five hints in one shared rectangle of the play view and passes them to MakeTutorial,
 * which turns each into a hidden callout in list order and returns the Tutorial that holds them.
 */
#include "content/menus/GameplayTutorial.h"

#include "content/menus/MenuWidgets.h"
#include "menus/Tutorial.h"

namespace content {

Tutorial& BuildGameplayTutorial(engine::Node& hud) {
    // Under the hint line, clear of the clock and the counters.
    const engine::RectSpec place = engine::RectSpec::At({0.5f, 0.0f}, {0.0f, 244.0f}, {760, 84});
    // List order is teaching order. The last argument becomes the tutorial's waitForNextTut.
    return MakeTutorial(hud, "Tutorial", WhichTutorial::GamePlay,
                        {{"Drag anywhere on the view to look around and find the target", place},
                         {"Pull the zoom bar down to raise the scope and zoom in", place},
                         {"In the scope the marks under the crosshair carry their range: a target 200 m "
                          "off sits on the 200 m mark",
                          place},
                         {"Hold the breath button to steady the rifle before you shoot", place},
                         {"Tap FIRE to shoot: a head shot drops any target at once", place}},
                        3.0f);
}

}  // namespace content
