/*
 * Builds the main menu in one step and connects it to the other screens in a later one. Most
 * buttons call MainMenu, whose references are read at the moment of the click, so they can be
 * bound before the screens they open exist. Settings and Privacy are different: their listeners
 * keep a reference to the panel itself, so they stay unbound until WireMainMenu finds them by
 * name. The main menu must be built before that step, and the panels must be in MenuScreens by
 * then.
 */
#include "content/menus/MainMenuScreen.h"

#include "content/menus/MenuWidgets.h"
#include "menus/MainMenu.h"
#include "menus/TopBarScript.h"
#include "menus/Tutorial.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Node.h"

namespace content {

using engine::Button;
using engine::Node;
using engine::RectSpec;
namespace ui = engine::ui;

namespace {

void BuildMainButtons(Node& screen, MainMenu& menu) {
    // The children are placed from the column's top: 0 to 120, 140 to 236 and 256 to 352, with 20
    // units between buttons.
    Node& column = ui::MakeNode(screen, "Column", RectSpec::At({0.0f, 0.5f}, {64.0f, 70.0f}, {380, 420}));
    Button& play =
        MakeMenuButton(column, "Play", "PLAY", RectSpec::At({0.5f, 0.0f}, {0.0f, 0.0f}, {380, 120}), true);
    play.node().GetComponentInChildren<engine::Text>()->fontSize = 48.0f;
    // m.levelSelection is read on the click, not here, where it is still empty. The toggle opens
    // the mission screen because that screen is built hidden and its Back button hides it again.
    Bind(play, menu, [](MainMenu& m) {
        m.ToggleObject(m.levelSelection);
        if (m.mainMenuScreen) {
            m.mainMenuScreen->SetActive(false);
        }
    });
    Button& snipers = MakeMenuButton(column, "Snipers", "SNIPERS",
                                     RectSpec::At({0.5f, 0.0f}, {0.0f, 140.0f}, {380, 96}), true);
    Bind(snipers, menu, [](MainMenu& m) { m.CharacterSelection(); });
    Button& coins = MakeMenuButton(column, "FreeCoins", "FREE COINS",
                                   RectSpec::At({0.5f, 0.0f}, {0.0f, 256.0f}, {380, 96}));
    Bind(coins, menu, [](MainMenu& m) { m.GetFreeCoins(); });
}

void BuildSideButtons(Node& screen, MainMenu& menu) {
    // Two rows along the bottom right: the game services, then the links.
    Node& grid = ui::MakeNode(screen, "More",
                              RectSpec::At({1.0f, 1.0f}, {-24.0f, -24.0f}, {760, 2 * kTouchTarget + 16}));
    const glm::vec2 size{244.0f, kTouchTarget};
    // Turns a row and a column, both from 0, into a place in the grid. Row 1, column 2 gives x = 2
    // * 258 = 516 and y = 104, and its right side meets the grid's at 760.
    auto at = [&](int row, int column) {
        return RectSpec::At({0.0f, 0.0f}, {column * (size.x + 14.0f), row * (size.y + 16.0f)}, size);
    };
    Bind(MakeMenuButton(grid, "Achievements", "Achievements", at(0, 0)), menu,
         [](MainMenu& m) { m.ShowAchievements(); });
    Bind(MakeMenuButton(grid, "Leaderboards", "Leaderboards", at(0, 1)), menu,
         [](MainMenu& m) { m.ShowLeaderboard(); });
    Bind(MakeMenuButton(grid, "RateUs", "Rate Us", at(0, 2)), menu, [](MainMenu& m) { m.RateUs(); });
    Bind(MakeMenuButton(grid, "MoreGames", "More Games", at(1, 0)), menu, [](MainMenu& m) { m.MoreGames(); });
    Bind(MakeMenuButton(grid, "Community", "Community", at(1, 1)), menu,
         [](MainMenu& m) { m.OpenSocialPage(); });
    // Gets no listener here. WireMainMenu looks it up as "More/Privacy", so this name and the
    // grid's must change together with that path.
    MakeMenuButton(grid, "Privacy", "Privacy", at(1, 2));
}

void BuildCornerButtons(Node& screen, MainMenu& menu) {
    // Also bound later, by its name, as a direct child of the screen.
    MakeMenuButton(screen, "Settings", "Settings",
                   RectSpec::At({1.0f, 0.0f}, {-24.0f, 108.0f}, {220, kTouchTarget}));
    Button& exit = MakeMenuButton(screen, "Exit", "Exit",
                                  RectSpec::At({0.0f, 1.0f}, {24.0f, -24.0f}, {180, kTouchTarget}));
    // Replaces the slate background that MakeMenuButton gives a secondary button.
    exit.node().GetComponent<engine::Image>()->color = ui::Theme::kDanger;
    Bind(exit, menu, [](MainMenu& m) { m.Exit(); });
    menu.exitButton = exit.node();
}

void BuildTitle(Node& screen) {
    // Starts at 100, just under the top bar's 92 units, and ends at 170, where the subtitle
    // begins.
    engine::Text& title = ui::MakeLabel(screen, "Title", "SNIPER MISSION",
                                        RectSpec::At({0.0f, 0.0f}, {64.0f, 100.0f}, {700, 70}), 60.0f,
                                        engine::TextAlign::Left, ui::Theme::kText);
    title.bold = true;
    title.outline = true;
    ui::MakeLabel(screen, "Subtitle", "Story One \u2022 one shot, one mission",
                  RectSpec::At({0.0f, 0.0f}, {68.0f, 170.0f}, {700, 36}), 26.0f, engine::TextAlign::Left,
                  ui::Theme::kAccent);
}

// Each tip is level with the button it explains. The column's top is 140 above the screen's middle
// (70 - 420 / 2), so PLAY is centred at -80, SNIPERS at 48 and FREE COINS at 164, the same offsets
// as their tips. Moving a button or the column means moving its tip too.
void BuildMainMenuTutorial(Node& screen) {
    MakeTutorial(screen, "Tutorial", WhichTutorial::MainMenu,
                 {{"\u25C0 PLAY opens mission selection: pick a mission and read its briefing",
                   RectSpec::At({0.0f, 0.5f}, {470.0f, -80.0f}, {480, 96})},
                  {"\u25C0 SNIPERS: spend your cash on new rifles and skins",
                   RectSpec::At({0.0f, 0.5f}, {470.0f, 48.0f}, {480, 80})},
                  {"\u25C0 FREE COINS: watch a short video for 100 coins",
                   RectSpec::At({0.0f, 0.5f}, {470.0f, 164.0f}, {480, 80})},
                  {"Settings: sound, music, picture quality and your advert choice \u25B6",
                   RectSpec::At({1.0f, 0.0f}, {-260.0f, 112.0f}, {520, 80})}});
}

}  // namespace

void BuildMainMenuScreen(MenuScreens& screens) {
    // The empty title makes MakeScreen skip its centred heading, as BuildTitle adds its own.
    // Unlike mission selection, this screen is not switched off after building.
    Node& screen = MakeScreen(*screens.canvas, "MainMenu", "");
    MainMenu& menu = screen.AddComponent<MainMenu>();
    menu.mainMenuScreen = screen;
    menu.buttonAudioSource = screens.click;
    menu.storeDetailsAddress = screens.links.storeDetailsAddress;
    menu.developerPage = screens.links.developerPage;
    menu.socialPage = screens.links.socialPage;
    BuildTitle(screen);
    menu.topBar = MakeTopBar(screen);
    BuildMainButtons(screen, menu);
    BuildSideButtons(screen, menu);
    BuildCornerButtons(screen, menu);
    BuildMainMenuTutorial(screen);
    screens.mainMenu = menu;
}

// Needs BuildMainMenuScreen to have run, since mainMenu is dereferenced at once.
void WireMainMenu(MenuScreens& screens) {
    MainMenu& menu = *screens.mainMenu;
    menu.levelSelection = screens.levelSelection;
    menu.gearSelection = screens.gearSelection;
    menu.settings = screens.settings;
    menu.infoDialoge = screens.infoDialog;
    Node& screen = menu.node();
    // Attaches a toggle to a button found by name. A name that is not found, or a node without a
    // Button, is passed over silently, so a renamed button simply stops responding. The panel's
    // reference is copied into the listener, so changing MenuScreens later has no effect on it.
    auto toggleOnClick = [&menu](Node* holder, const engine::Ref<Node>& target) {
        if (Button* button = holder ? holder->GetComponent<Button>() : nullptr) {
            Bind(*button, menu, [target](MainMenu& m) { m.ToggleObject(target); });
        }
    };
    toggleOnClick(screen.Child("Settings"), screens.settingsPanel);
    toggleOnClick(screen.Find("More/Privacy"), screens.privacyPanel);
}

}  // namespace content
