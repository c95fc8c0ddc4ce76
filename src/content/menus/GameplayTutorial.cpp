#include "content/menus/GameplayTutorial.h"

#include "content/menus/MenuWidgets.h"
#include "menus/Tutorial.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"

namespace content {

Tutorial& BuildGameplayTutorial(engine::Node& hud) {
    // Under the hint line, between the wind beside the clock and the counters: on a narrow screen
    // (a 4:3 tablet) it gets less width, and a long tip its smaller letters.
    const engine::RectSpec place =
        engine::RectSpec::Stretch({0.0f, 0.0f}, {1.0f, 0.0f}, {282.0f, 244.0f}, {-232.0f, 336.0f});
    Tutorial& tutorial =
        MakeTutorial(hud, "Tutorial", WhichTutorial::GamePlay,
                     {{"Drag anywhere on the view to look around and find the target", place},
                      {"Pull the zoom bar down to raise the scope and zoom in", place},
                      {"In the scope the marks under the crosshair carry their range: a target 200 m "
                       "off sits on the 200 m mark",
                       place},
                      {"Hold the breath button{| or Left Shift} to steady the rifle before you shoot", place},
                      {"{Tap|Click} FIRE to shoot: a head shot drops any target at once", place}},
                     3.0f);
    for (const auto& tip : tutorial.tutorials) {
        if (engine::Text* text = tip ? tip->GetComponentInChildren<engine::Text>(true) : nullptr) {
            text->bestFit = true;
        }
    }
    return tutorial;
}

}  // namespace content
