#include "content/menus/ShopScreen.h"

#include "content/menus/MenuWidgets.h"
#include "menus/MainMenu.h"
#include "menus/Tutorial.h"
#include "platform/core/Node.h"

namespace content {

using engine::Node;
using engine::RectSpec;

void BuildShopScreen(MenuScreens& screens) {
    Node& screen = MakeScreen(*screens.canvas, "GearSelection", "Snipers");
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
    MakeTutorial(screen, "Tutorial", WhichTutorial::WeaponSelection,
                 {{"Browse the rifles with the arrows: each has its own zoom, damage and steadiness",
                   RectSpec::At({0.5f, 0.0f}, {0.0f, 190.0f}, {760, 80})},
                  {"BUY spends your cash; SELECT takes the rifle on your next mission",
                   RectSpec::At({0.5f, 0.0f}, {0.0f, 290.0f}, {760, 80})},
                  {"Skins change how your rifle looks, not how it shoots",
                   RectSpec::At({0.5f, 0.0f}, {0.0f, 390.0f}, {760, 80})}});
    screen.SetActive(false);
    screens.gearSelection = screen;
}

}  // namespace content
