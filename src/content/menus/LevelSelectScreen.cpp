#include "content/menus/LevelSelectScreen.h"

#include "content/menus/MenuWidgets.h"
#include "menus/MainMenu.h"
#include "menus/Tutorial.h"
#include "platform/core/Node.h"

namespace content {

using engine::Node;
using engine::RectSpec;

void BuildLevelSelectScreen(MenuScreens& screens) {
    Node& screen = MakeScreen(*screens.canvas, "LevelSelection", "Select a Mission");
    MakeTopBar(screen);
    engine::Button& back = MakeBackButton(screen);
    engine::Ref<Node> self(screen);
    engine::Ref<MainMenu> menu = screens.mainMenu;
    back.onClick.AddListener(back, [self, menu] {
        if (self) {
            self->SetActive(false);
        }
        if (menu && menu->mainMenuScreen) {
            menu->mainMenuScreen->SetActive(true);
        }
    });
    MakeTutorial(screen, "Tutorial", WhichTutorial::LevelSelection,
                 {{"Each card is a mission of the story; the next one opens when you win",
                   RectSpec::At({0.5f, 0.0f}, {0.0f, 190.0f}, {700, 80})},
                  {"Tap a mission to read its briefing and reward, then tap PLAY",
                   RectSpec::At({0.5f, 0.0f}, {0.0f, 290.0f}, {700, 80})},
                  {"Short of cash? FREE COINS gives 100 coins for a video",
                   RectSpec::At({0.5f, 0.0f}, {0.0f, 390.0f}, {700, 80})}});
    screen.SetActive(false);
    screens.levelSelection = screen;
}

}  // namespace content
