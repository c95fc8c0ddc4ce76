/*
 * Builds the main menu and later connects it to the screens it opens. BuildMainMenuScreen makes
 * the title, top bar, button groups and tips round one MainMenu component and publishes it in
 * screens.mainMenu. WireMainMenu has to run after that and after the other screens exist: it
 * copies their references into the component and binds the Settings and Privacy buttons, which it
 * finds by node name.
 */
#include "content/menus/MainMenuScreen.h"

#include "content/menus/MenuWidgets.h"
#include "content/style/UiStyle.h"
#include "menus/MainMenu.h"
#include "menus/TopBarScript.h"
#include "menus/Tutorial.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"

namespace content {

using engine::Button;
using engine::Node;
using engine::RectSpec;
namespace ui = engine::ui;

namespace {

// On a short screen (a phone) the column fits between the subtitle and the bottom row.
constexpr float kShortColumnTop = 212.0f;

// The listeners read the component's fields when tapped, not when bound. That is why they can be
// attached here although WireMainMenu fills in levelSelection and gearSelection only later.
void BuildMainButtons(Node& screen, MainMenu& menu) {
    // The three buttons start at 0, 140 and 256 inside the column, 20 units apart: PLAY ends at
    // 120 and SNIPERS at 236.
    Node& column = ui::KeepInSafeArea(
        ui::MakeNode(screen, "Column", RectSpec::At({0.0f, 0.5f}, {64.0f, 70.0f}, {380, 420})));
    // Anchored to the top instead of the middle, so the column keeps its place under the subtitle.
    // The buttons close up to start at 0, 100 and 180.
    ui::OnShortScreens(column, RectSpec::At({0.0f, 0.0f}, {64.0f, kShortColumnTop}, {380, 252}));
    Button& play =
        MakeMenuButton(column, "Play", "PLAY", RectSpec::At({0.5f, 0.0f}, {0.0f, 0.0f}, {380, 120}), true);
    ui::OnShortScreens(play.node(), RectSpec::At({0.5f, 0.0f}, {0.0f, 0.0f}, {380, 92}));
    play.node().GetComponentInChildren<engine::Text>()->fontSize = 48.0f;
    // Opens the mission screen and then hides this one, so the two are not left on top of each
    // other.
    Bind(play, menu, [](MainMenu& m) {
        m.ToggleObject(m.levelSelection);
        if (m.mainMenuScreen) {
            m.mainMenuScreen->SetActive(false);
        }
    });
    Button& snipers = MakeMenuButton(column, "Snipers", "SNIPERS",
                                     RectSpec::At({0.5f, 0.0f}, {0.0f, 140.0f}, {380, 96}), true);
    ui::OnShortScreens(snipers.node(), RectSpec::At({0.5f, 0.0f}, {0.0f, 100.0f}, {380, UiStyle::kMinTouch}));
    Bind(snipers, menu, [](MainMenu& m) { m.CharacterSelection(); });
    Button& coins = MakeMenuButton(column, "FreeCoins", "FREE COINS",
                                   RectSpec::At({0.5f, 0.0f}, {0.0f, 256.0f}, {380, 96}));
    ui::OnShortScreens(coins.node(), RectSpec::At({0.5f, 0.0f}, {0.0f, 180.0f}, {380, UiStyle::kMinTouch}));
    Bind(coins, menu, [](MainMenu& m) { m.GetFreeCoins(); });
}

void BuildSideButtons(Node& screen, MainMenu& menu) {
    // Two rows along the bottom right: the game services, then the links.
    Node& grid = ui::KeepInSafeArea(ui::MakeNode(
        screen, "More", RectSpec::At({1.0f, 1.0f}, {-24.0f, -24.0f}, {760, 2 * kTouchTarget + 16})));
    // On a short screen the rows take the smallest touch height, to leave the column its room.
    constexpr float kShortRow = UiStyle::kMinTouch;
    // Narrower too, so a notch leaves the column its width.
    constexpr float kShortWidth = 220.0f;
    // The width is three buttons and the two gaps of 14 between them: 3 * 220 + 28 = 688. The full
    // layout follows the same sum, 3 * 244 + 28 = 760.
    ui::OnShortScreens(
        grid, RectSpec::At({1.0f, 1.0f}, {-24.0f, -24.0f}, {3 * kShortWidth + 28, 2 * kShortRow + 12}));
    const glm::vec2 size{244.0f, kTouchTarget};
    // Turns a row and column, both counted from 0, into a place from the grid's top left corner.
    // Column 2 starts at 2 * (244 + 14) = 516 and ends at 760, the grid's right edge.
    auto at = [&](int row, int column) {
        return RectSpec::At({0.0f, 0.0f}, {column * (size.x + 14.0f), row * (size.y + 16.0f)}, size);
    };
    // The same grid with the short sizes: column 2 starts at 2 * (220 + 14) = 468 and ends at 688.
    // Any change to a gap here has to be matched in the grid's own size above.
    auto shortAt = [&](int row, int column) {
        return RectSpec::At({0.0f, 0.0f}, {column * (kShortWidth + 14.0f), row * (kShortRow + 12.0f)},
                            {kShortWidth, kShortRow});
    };
    // Gives each button both layouts and returns it, so that Bind can take it in the same
    // statement.
    auto make = [&](const char* name, const char* label, int row, int column) -> Button& {
        Button& button = MakeMenuButton(grid, name, label, at(row, column));
        ui::OnShortScreens(button.node(), shortAt(row, column));
        return button;
    };
    Bind(make("Achievements", "Achievements", 0, 0), menu, [](MainMenu& m) { m.ShowAchievements(); });
    Bind(make("Leaderboards", "Leaderboards", 0, 1), menu, [](MainMenu& m) { m.ShowLeaderboard(); });
    Bind(make("RateUs", "Rate Us", 0, 2), menu, [](MainMenu& m) { m.RateUs(); });
    Bind(make("MoreGames", "More Games", 1, 0), menu, [](MainMenu& m) { m.MoreGames(); });
    Bind(make("Community", "Community", 1, 1), menu, [](MainMenu& m) { m.OpenSocialPage(); });
    // Left unbound because its panel is built later. WireMainMenu finds it as More/Privacy, so
    // neither this name nor the grid's may change alone.
    make("Privacy", "Privacy", 1, 2);
}

void BuildCornerButtons(Node& screen, MainMenu& menu) {
    // Also bound by WireMainMenu, which looks for a direct child of the screen called Settings;
    // moving it into a group would break that lookup.
    MakeMenuButton(screen, "Settings", "Settings",
                   RectSpec::At({1.0f, 0.0f}, {-24.0f, 108.0f}, {220, kTouchTarget}));
    Button& exit = MakeMenuButton(screen, "Exit", "Exit",
                                  RectSpec::At({0.0f, 1.0f}, {24.0f, -24.0f}, {180, kTouchTarget}));
    // A short screen needs the bottom left for the column: Exit goes under Settings.
    ui::OnShortScreens(exit.node(), RectSpec::At({1.0f, 0.0f}, {-24.0f, 208.0f}, {180, UiStyle::kMinTouch}));
    // MakeMenuButton offers only the primary and secondary looks, so the warning colour is put on
    // the finished button's image.
    exit.node().GetComponent<engine::Image>()->color = ui::Theme::kDanger;
    Bind(exit, menu, [](MainMenu& m) { m.Exit(); });
    menu.exitButton = exit.node();
}

// The title covers 100 to 170 and the subtitle 170 to 206, which leaves 6 units above the column
// of a short screen at 212.
void BuildTitle(Node& screen) {
    engine::Text& title = ui::MakeLabel(screen, "Title", "SNIPER MISSION",
                                        RectSpec::At({0.0f, 0.0f}, {64.0f, 100.0f}, {700, 70}), 60.0f,
                                        engine::TextAlign::Left, ui::Theme::kText);
    title.bold = true;
    title.outline = true;
    ui::MakeLabel(screen, "Subtitle", "Story One \u2022 one shot, one mission",
                  RectSpec::At({0.0f, 0.0f}, {68.0f, 170.0f}, {700, 36}), 26.0f, engine::TextAlign::Left,
                  ui::Theme::kAccent);
}

void BuildMainMenuTutorial(Node& screen) {
    // Each tip stands beside what it names, clear of the buttons in the bottom row (the lowest one
    // points at FREE COINS from just above the row) and of the title; a long one shrinks its letters.
    // On a short screen the lower two share one place, above the row.
    const RectSpec lowShort =
        RectSpec::At({0.0f, 0.0f}, {470.0f, kShortColumnTop + 80.0f}, {480, UiStyle::kMinTouch});
    // The left-hand tips start at 470 because the column ends at 64 + 380 = 444. The Settings tip
    // ends 260 from the right edge, 16 short of the button, whose left edge is at 24 + 220 = 244.
    Tutorial& tutorial =
        MakeTutorial(screen, "Tutorial", WhichTutorial::MainMenu,
                     {{"\u25C0 PLAY opens mission selection: pick a mission and read its briefing",
                       RectSpec::At({0.0f, 0.5f}, {470.0f, -80.0f}, {480, 96}),
                       RectSpec::At({0.0f, 0.0f}, {470.0f, kShortColumnTop}, {480, 76})},
                      {"\u25C0 SNIPERS: spend your cash on new rifles and skins",
                       RectSpec::At({0.0f, 0.5f}, {470.0f, 48.0f}, {480, 80}), lowShort},
                      {"\u25C0 FREE COINS: watch a short video for 100 coins",
                       RectSpec::At({0.0f, 0.5f}, {470.0f, 60.0f}, {480, 80}), lowShort},
                      {"Settings: sound, music, picture quality and your advert choice \u25B6",
                       RectSpec::At({1.0f, 0.0f}, {-260.0f, 104.0f}, {330, 104}),
                       RectSpec::At({1.0f, 0.0f}, {-260.0f, 104.0f}, {300, 104})}});
    for (const auto& tip : tutorial.tutorials) {
        // The tips are inactive by now, hence the search that includes inactive nodes.
        if (engine::Text* words = tip ? tip->GetComponentInChildren<engine::Text>(true) : nullptr) {
            words->bestFit = true;
        }
    }
}

}  // namespace

// The empty title makes MakeScreen leave out its centred heading, as BuildTitle adds one on the
// left. Nothing here switches the screen off, unlike the mission screen.
void BuildMainMenuScreen(MenuScreens& screens) {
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

// Uses screens.mainMenu unchecked, so BuildMainMenuScreen must have run. References copied here
// are not refreshed: a screen added to MenuScreens afterwards stays unknown to the menu.
void WireMainMenu(MenuScreens& screens) {
    MainMenu& menu = *screens.mainMenu;
    menu.levelSelection = screens.levelSelection;
    menu.gearSelection = screens.gearSelection;
    menu.settings = screens.settings;
    menu.infoDialoge = screens.infoDialog;
    Node& screen = menu.node();
    // A missing node, or one without a Button, is skipped quietly, so a renamed button shows up
    // only as one that does nothing. The panel's reference is copied into the inner listener,
    // which outlives this helper.
    auto toggleOnClick = [&menu](Node* holder, const engine::Ref<Node>& target) {
        if (Button* button = holder ? holder->GetComponent<Button>() : nullptr) {
            Bind(*button, menu, [target](MainMenu& m) { m.ToggleObject(target); });
        }
    };
    toggleOnClick(screen.Child("Settings"), screens.settingsPanel);
    // Privacy sits inside the grid and needs a path, while Settings is found directly under the
    // screen.
    toggleOnClick(screen.Find("More/Privacy"), screens.privacyPanel);
}

}  // namespace content
