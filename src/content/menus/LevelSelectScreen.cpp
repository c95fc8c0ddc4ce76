/*
 * Builds the mission selection screen as a tree of nodes and connects its buttons to one
 * LevelSelect component, which also receives references to the pages, cards, briefing and loading
 * panel. BuildLevelSelectScreen runs first and stores the finished screen in
 * screens.levelSelection; WireLevelSelectScreen later finds the component through that node and
 * gives it the dialog and the shop. The Back button copies screens.mainMenu while it is built, so
 * the main menu has to be in MenuScreens before this screen is made.
 */
#include "content/menus/LevelSelectScreen.h"

#include <string>

#include "content/menus/MenuWidgets.h"
#include "content/menus/SelectionArt.h"
#include "content/style/Modal.h"
#include "content/style/UiStyle.h"
#include "menus/CharacterSelection.h"
#include "menus/LevelObjective.h"
#include "menus/LevelReseter.h"
#include "menus/LevelSelect.h"
#include "menus/MainMenu.h"
#include "menus/TopBarScript.h"
#include "menus/Tutorial.h"
#include "mission/TextTyper.h"
#include "platform/core/Node.h"
#include "profile/GameData.h"

namespace content {

using engine::Button;
using engine::Node;
using engine::RectSpec;
using engine::Text;
using engine::TextAlign;
namespace ui = engine::ui;

namespace {

// In canvas units. The width holds in both layouts; a short screen replaces only the height, with
// kShortCardHeight.
constexpr glm::vec2 kCardSize{128.0f, 148.0f};

// Right of the pages the briefing panel stands; the pages and their arrows share the rest.
constexpr float kPagesLeft = 40.0f;
// The briefing takes 440 plus a 24 margin, 464 in all, so 488 leaves a gap of 24 between the pages
// and the panel.
constexpr float kPagesRight = 488.0f;
// The top of the page buttons' row on a short screen.
constexpr float kShortPageRow = 310.0f;
// A card starts 20 down and so ends at 130, inside the short strip of pages, which runs from 172
// to 310 and is 138 high.
constexpr float kShortCardHeight = 110.0f;

// A mission card: its picture and button, the number as first child, the lock as second. The
// lock covers the whole card and answers a tap on a locked mission with what opens it. Cards
// spread evenly across the width the pages have, so a wide screen has no empty band.
Node& MakeMissionCard(Node& page, int index, int slot, LevelSelect& select) {
    // The middle of this slot as a fraction of the page width: with five slots, slot 0 gives 0.1
    // and slot 4 gives 0.9. Both anchors below use it, so the card keeps a fixed width and only
    // its place follows the screen.
    const float share = (static_cast<float>(slot) + 0.5f) / static_cast<float>(LevelSelect::kMissionsPerPage);
    ui::ButtonStyle style;
    style.sprite = SelectionArt::kCard;
    style.background = engine::colors::kWhite;
    style.labelColor = ui::Theme::kText;
    style.fontSize = 54.0f;
    Button& card = ui::MakeButton(page, "Mission" + std::to_string(index + 1), std::to_string(index + 1),
                                  RectSpec::Stretch({share, 0.0f}, {share, 0.0f}, {-kCardSize.x / 2, 20.0f},
                                                    {kCardSize.x / 2, 20.0f + kCardSize.y}),
                                  style);
    ui::OnShortScreens(card.node(), RectSpec::Stretch({share, 0.0f}, {share, 0.0f}, {-kCardSize.x / 2, 20.0f},
                                                      {kCardSize.x / 2, 20.0f + kShortCardHeight}));
    // Made straight after the button and before the tick and stars, because the lock has to stay
    // the card's second child.
    Node& lock = ui::MakeNode(card.node(), "Lock");
    // Clear, so that the card's picture and number still show through the tap area that covers
    // them.
    lock.AddComponent<engine::Image>().color = engine::colors::kClear;
    Button& locked = lock.AddComponent<Button>();
    ui::MakeImage(lock, "Icon", RectSpec::At({1.0f, 0.0f}, {-8.0f, 8.0f}, {44, 44}), engine::Rgb(0xE8A33A),
                  "Lock")
        .raycastTarget = false;
    // A won mission's tick, and a star for each head shot its best win took.
    ui::MakeImage(card.node(), "Done", RectSpec::At({0.0f, 0.0f}, {8.0f, 8.0f}, {40, 40}),
                  engine::Rgb(0x4CC26A), "Tick")
        .raycastTarget = false;
    Node& stars = ui::MakeNode(card.node(), "Stars");
    for (int s = 0; s < LevelSelect::kMostStars; ++s) {
        // Centres the row on the card, 22 units from star to star: a row of three would stand at
        // -22, 0 and 22.
        const float x =
            (static_cast<float>(s) - 0.5f * static_cast<float>(LevelSelect::kMostStars - 1)) * 22.0f;
        ui::MakeImage(stars, "Star" + std::to_string(s + 1), RectSpec::At({0.5f, 1.0f}, {x, -8.0f}, {20, 20}),
                      engine::Rgb(0xF2C14E), "Star")
            .raycastTarget = false;
    }
    // The index is captured by value, since the listeners run long after this call has returned.
    Bind(card, select, [index](LevelSelect& s) { s.LoadLevel(index); });
    Bind(locked, select, [index](LevelSelect& s) { s.LockedMission(index); });
    return card.node();
}

// Fills levelsPage page by page and levelsOfStoryOne in mission order, so a card's place in the
// second list is its mission index, the same number its taps pass to LoadLevel and LockedMission.
void BuildPages(Node& screen, LevelSelect& select, int missions) {
    Node& pages = ui::MakeNode(
        screen, "Pages",
        RectSpec::Stretch({0.0f, 0.0f}, {1.0f, 0.0f}, {kPagesLeft, 190.0f}, {-kPagesRight, 390.0f}));
    ui::KeepInSafeArea(pages);
    // A short screen (a phone) stacks the cards, the page row and the tips tighter under the title.
    ui::OnShortScreens(pages, RectSpec::Stretch({0.0f, 0.0f}, {1.0f, 0.0f}, {kPagesLeft, 172.0f},
                                                {-kPagesRight, kShortPageRow}));
    // Rounds up, so a part-filled last page still counts: 12 missions at five a page give (12 + 4)
    // / 5 = 3. No missions give no pages.
    const int pageCount = (missions + LevelSelect::kMissionsPerPage - 1) / LevelSelect::kMissionsPerPage;
    for (int p = 0; p < pageCount; ++p) {
        Node& page = ui::MakeNode(pages, "Page" + std::to_string(p + 1));
        select.levelsPage.push_back(engine::Ref<Node>(page));
        for (int slot = 0; slot < LevelSelect::kMissionsPerPage; ++slot) {
            const int index = p * LevelSelect::kMissionsPerPage + slot;
            // The last page may run out of missions. Its remaining slots stay empty and its cards
            // keep their usual places instead of spreading out.
            if (index < missions) {
                select.levelsOfStoryOne.push_back(
                    engine::Ref<Node>(MakeMissionCard(page, index, slot, select)));
            }
        }
    }
    // The arrows belong to the screen rather than to a page, so one pair serves all the pages.
    // This one stands 24 units in from the left edge of the strip: 40 + 24 = 64.
    Button& previous = MakeMenuButton(
        screen, "Previous", "<", RectSpec::At({0.0f, 0.0f}, {64.0f, 400.0f}, {kTouchTarget, kTouchTarget}));
    // The short strip ends at kShortPageRow, exactly where this row begins. Moving one means
    // moving the other.
    ui::OnShortScreens(previous.node(), RectSpec::At({0.0f, 0.0f}, {64.0f, kShortPageRow},
                                                     {UiStyle::kMinTouch, UiStyle::kMinTouch}));
    Bind(previous, select, [](LevelSelect& s) { s.PreviousButton(); });
    // Mirrors the left arrow: its right edge is 24 units inside the strip's right edge, 488 + 24 =
    // 512 from the side of the screen.
    Button& next = MakeMenuButton(
        screen, "Next", ">",
        RectSpec::At({1.0f, 0.0f}, {-(kPagesRight + 24.0f), 400.0f}, {kTouchTarget, kTouchTarget}));
    ui::OnShortScreens(next.node(), RectSpec::At({1.0f, 0.0f}, {-(kPagesRight + 24.0f), kShortPageRow},
                                                 {UiStyle::kMinTouch, UiStyle::kMinTouch}));
    Bind(next, select, [](LevelSelect& s) { s.NextButton(); });
    // Stretches from the inner edge of one arrow to the inner edge of the other, so the story's
    // name takes whatever width is left. A change to the arrows' place or size has to be made in
    // these offsets too.
    select.mapText =
        ui::MakeLabel(screen, "Story", "Story 1",
                      RectSpec::Stretch({0.0f, 0.0f}, {1.0f, 0.0f}, {64.0f + kTouchTarget, 410.0f},
                                        {-(kPagesRight + 24.0f + kTouchTarget), 474.0f}),
                      34.0f);
    ui::OnShortScreens(
        select.mapText->node(),
        RectSpec::Stretch({0.0f, 0.0f}, {1.0f, 0.0f}, {64.0f + kTouchTarget, kShortPageRow + 4.0f},
                          {-(kPagesRight + 24.0f + kTouchTarget), kShortPageRow + 68.0f}));
}

// Builds the panel and returns the component that holds its labels. The labels start empty; the
// caller keeps the result in lvlObjective, and the component reads the same shared game data as
// the LevelSelect.
LevelObjective& BuildBriefing(Node& screen, const std::shared_ptr<const GameData>& data) {
    // Opaque: the backdrop's reticle must not show through the objective.
    Node& panel = ui::MakePanel(screen, "Briefing", RectSpec::At({1.0f, 0.0f}, {-24.0f, 170.0f}, {440, 420}),
                                MenuStyle::kWindow.WithAlpha(1.0f));
    ui::KeepInSafeArea(panel);
    // On a short screen it reaches down to just above PLAY.
    ui::OnShortScreens(panel, RectSpec::Stretch({1.0f, 0.0f}, {1.0f, 1.0f}, {-464.0f, 170.0f},
                                                {-24.0f, -(24.0f + kTouchTarget + 12.0f)}));
    LevelObjective& briefing = panel.AddComponent<LevelObjective>();
    briefing.gameData = data;
    Text& number = ui::MakeLabel(panel, "MissionNo", "", RectSpec::At({0.5f, 0.0f}, {0.0f, 16.0f}, {400, 52}),
                                 38.0f, TextAlign::Center, ui::Theme::kAccent);
    number.bold = true;
    briefing.missionCounterText = number;
    // The insets keep the objective clear of its neighbours: the mission number ends at 16 + 52 =
    // 68, above the inset of 80, and the row of experience and reward reaches 30 + 44 = 74 up from
    // the bottom, below the inset of 96.
    Text& objective = ui::MakeLabel(panel, "Objective", "", RectSpec::Inset(24.0f, 80.0f, 24.0f, 96.0f),
                                    26.0f, TextAlign::TopLeft);
    // The bottom row sits lower here, reaching 14 + 44 = 58, so an inset of 64 still clears it and
    // the text gains height.
    ui::OnShortScreens(objective.node(), RectSpec::Inset(24.0f, 72.0f, 24.0f, 64.0f));
    TextTyper& typer = objective.node().AddComponent<TextTyper>();
    typer.textt = objective;
    typer.letterPause = 0.03f;
    // The briefing is given the typer, not the label, so the objective is written through the
    // typer that shares the label's node.
    briefing.objectiveText = typer;
    briefing.expText = ui::MakeLabel(panel, "Exp", "", RectSpec::At({0.0f, 1.0f}, {24.0f, -30.0f}, {190, 44}),
                                     28.0f, TextAlign::Left);
    ui::OnShortScreens(briefing.expText->node(), RectSpec::At({0.0f, 1.0f}, {24.0f, -14.0f}, {190, 44}));
    briefing.levelCashText =
        ui::MakeLabel(panel, "Reward", "", RectSpec::At({1.0f, 1.0f}, {-24.0f, -30.0f}, {210, 44}), 28.0f,
                      TextAlign::Right, engine::Rgb(0xF5D36B));
    ui::OnShortScreens(briefing.levelCashText->node(),
                       RectSpec::At({1.0f, 1.0f}, {-24.0f, -14.0f}, {210, 44}));
    // The energy cost is kept up to date but not shown: energy limits nothing in this game.
    briefing.energyCost =
        ui::MakeLabel(panel, "EnergyCost", "", RectSpec::At({0.0f, 1.0f}, {140.0f, -30.0f}, {80, 40}), 28.0f,
                      TextAlign::Left, engine::Rgb(0x7FD6FF));
    briefing.energyCost->node().SetActive(false);
    return briefing;
}

// Builds the cover shown while a mission loads and gives LevelSelect its three handles: the panel
// to switch on, the ring to fill and the percentage to write.
void BuildLoadingPanel(Node& screen, LevelSelect& select) {
    Node& loading = ui::MakePanel(screen, "Loading", RectSpec::Fill(), engine::Rgb(0x05080B, 0.94f));
    // Over the whole screen, and nothing under it takes a tap while loading.
    loading.AddComponent<Modal>();
    loading.GetComponent<engine::Image>()->raycastTarget = true;
    // The dark track has the same size and place as the ring made after it, so it shows as the
    // part still to be filled.
    ui::MakeImage(loading, "Track", RectSpec::Center({220, 220}), engine::Rgb(0x26313B), "Ring");
    engine::Image& ring = ui::MakeFilledImage(loading, "Ring", RectSpec::Center({220, 220}),
                                              engine::FillMethod::Radial360, ui::Theme::kAccent, "Ring");
    // Starts empty, so the first frame of loading does not show a finished ring.
    ring.SetFillAmount(0.0f);
    select.loadingRadial = ring;
    select.loadingText = ui::MakeLabel(loading, "Percent", "", RectSpec::Center({200, 60}), 44.0f);
    ui::MakeLabel(loading, "Caption", "Moving into position...", RectSpec::Center({600, 50}, {0.0f, 170.0f}),
                  30.0f);
    loading.SetActive(false);
    select.Loading = loading;
}

void BuildActions(Node& screen, LevelSelect& select, MenuScreens& screens) {
    Button& play = MakeMenuButton(screen, "Play", "PLAY",
                                  RectSpec::At({1.0f, 1.0f}, {-24.0f, -24.0f}, {440, 104}), true);
    // MakeMenuButton takes no letter size, so the label is changed afterwards. The result is used
    // unchecked, which relies on the button having a text child.
    play.node().GetComponentInChildren<Text>()->fontSize = 46.0f;
    // Narrower too, so a notch on the right leaves room for the buttons beside it.
    ui::OnShortScreens(play.node(), RectSpec::At({1.0f, 1.0f}, {-24.0f, -24.0f}, {360, kTouchTarget}));
    Bind(play, select, [](LevelSelect& s) { s.PlayLevel(); });
    // The bottom row is packed from the left: Back covers 24 to 244, this button 270 to 520 and
    // SNIPERS 540 to 760. A wider button needs the ones after it moved.
    Button& coins = MakeMenuButton(screen, "FreeCoins", "FREE COINS",
                                   RectSpec::At({0.0f, 1.0f}, {270.0f, -24.0f}, {250, kTouchTarget}));
    ui::OnShortScreens(coins.node(), RectSpec::At({0.0f, 1.0f}, {270.0f, -24.0f}, {250, UiStyle::kMinTouch}));
    Bind(coins, select, [](LevelSelect& s) { s.GetFreeCoins(); });
    Button& shop = MakeMenuButton(screen, "Snipers", "SNIPERS",
                                  RectSpec::At({0.0f, 1.0f}, {540.0f, -24.0f}, {220, kTouchTarget}));
    ui::OnShortScreens(shop.node(), RectSpec::At({0.0f, 1.0f}, {540.0f, -24.0f}, {220, UiStyle::kMinTouch}));
    Bind(shop, select, [](LevelSelect& s) { s.CharacterSelection(); });
    Button& back = MakeBackButton(screen);
    // The listener keeps its own references because MenuScreens serves only while the scene is
    // being built, and a tap comes later.
    engine::Ref<MainMenu> menu = screens.mainMenu;
    engine::Ref<LevelSelect> target(select);
    back.onClick.AddListener(back, [target, menu] {
        if (!target) {
            return;
        }
        target->ShowAdsOnBackButton();
        target->node().SetActive(false);
        if (menu && menu->mainMenuScreen) {
            menu->mainMenuScreen->SetActive(true);
        }
    });
}

}  // namespace

// Needs screens.canvas to be set, as it is used unchecked. The parts are built after the
// LevelSelect component because each of them writes into it or binds buttons to it.
void BuildLevelSelectScreen(MenuScreens& screens) {
    // Comes before the first use of the card sprites, both in the fields below and in the cards
    // BuildPages makes.
    SelectionArt::Register();
    Node& screen = MakeScreen(*screens.canvas, "LevelSelection", "Select a Mission");
    LevelSelect& select = screen.AddComponent<LevelSelect>();
    select.gameData = GameData::Shipped();
    select.selectedImg = SelectionArt::kCardSelected;
    select.defaultImg = SelectionArt::kCard;
    select.buttonAudioSource = screens.click;
    select.topBar = MakeTopBar(screen);
    screen.AddComponent<LevelReseter>().levelSel = select;

    // One card for each objective in the game data, so adding a mission there adds its card, and a
    // page when needed.
    BuildPages(screen, select, static_cast<int>(select.gameData->levelObjectives.size()));
    select.lvlObjective = BuildBriefing(screen, select.gameData);
    BuildActions(screen, select, screens);
    // On a short screen the tips stand between the page row and the buttons along the bottom.
    const RectSpec tip = RectSpec::At({0.0f, 0.0f}, {40.0f, 500.0f}, {740, 80});
    // Hung from the bottom edge, so it keeps its distance from the row of buttons whatever the
    // screen's height.
    const RectSpec shortTip = RectSpec::At({0.0f, 1.0f}, {40.0f, -100.0f}, {680, 64});
    Tutorial& tutorial = MakeTutorial(
        screen, "Tutorial", WhichTutorial::LevelSelection,
        {{"Each card is a mission of the story; the next one opens when you win", tip, shortTip},
         {"{Tap|Click} a mission to read its briefing and reward, then {tap|click} PLAY", tip, shortTip},
         {"Short of cash? FREE COINS gives 100 coins for a video", tip, shortTip}});
    // Narrower on a short screen, clear of the briefing: a long tip takes two lines of smaller letters.
    for (const auto& callout : tutorial.tutorials) {
        // MakeTutorial has already switched the tips off, so the search has to include inactive
        // nodes.
        if (Text* words = callout ? callout->GetComponentInChildren<Text>(true) : nullptr) {
            words->bestFit = true;
        }
    }
    BuildLoadingPanel(screen, select);
    // Switched off only once it is complete; PLAY in the main menu brings it up.
    screen.SetActive(false);
    screens.levelSelection = screen;
}

// Does nothing when the screen was not built. The shop is optional too: without it gearSelection
// is left as it was, while the dialog is still handed over.
void WireLevelSelectScreen(MenuScreens& screens) {
    if (!screens.levelSelection) {
        return;
    }
    if (auto* select = screens.levelSelection->GetComponent<LevelSelect>()) {
        select->infoDialoge = screens.infoDialog;
        if (screens.gearSelection) {
            select->gearSelection = screens.gearSelection->GetComponent<::CharacterSelection>();
        }
    }
}

}  // namespace content
