#include "content/gameplay/GameplayScene.h"

#include <memory>
#include <string>

#include "combat/SenstivitySettings.h"
#include "content/gameplay/MissionBuilder.h"
#include "content/hud/NightReticle.h"
#include "content/hud/RainVeil.h"
#include "content/hud/ScopeClearance.h"
#include "content/hud/ShotFeedback.h"
#include "content/hud/WindCue.h"
#include "content/menus/GameplayTutorial.h"
#include "content/menus/MenuWidgets.h"
#include "content/menus/RatePanel.h"
#include "content/player/ControlLayout.h"
#include "content/player/GameplayControls.h"
#include "content/player/PlayerRig.h"
#include "content/sounds/SoundBank.h"
#include "frontend/LinksConfig.h"
#include "frontend/RateUs.h"
#include "mission/GameStateManager.h"
#include "mission/InfoDialoge.h"
#include "mission/LevelLoader.h"
#include "mission/LevelManager.h"
#include "mission/OnOffManager.h"
#include "mission/PlayerUIManager.h"
#include "mission/TextTyper.h"
#include "missions/MissionCatalog.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiHelpers.h"
#include "platform/weaponkit/Rifle.h"
#include "profile/GameData.h"
#include "profile/PlayerPrefsManager.h"
#include "profile/SoundSwitches.h"
#include "services/AnalyticsReporter.h"

namespace content {

namespace {

using engine::Button;
using engine::Node;
using engine::RectSpec;
using engine::Text;
using engine::TextAlign;
namespace ui = engine::ui;
using Theme = engine::ui::Theme;

// What the scene steps hand on to each other (cleared when: the build finishes).
struct GameplayBuild {
    std::shared_ptr<const MissionCatalog> catalog;
    GameStateManager* manager = nullptr;
    OnOffManager* buttons = nullptr;
    Node* canvas = nullptr;
};

constexpr float kButtonHeight = kTouchTarget;
// The hint line keeps clear of the clock on the left and of the officers' bars on the right.
constexpr float kHintLeft = 236.0f;
constexpr float kHintRight = 290.0f;
// On a short screen the wind stands beside the clock, under the pause button: the lines start past it.
constexpr float kShortHintLeft = 282.0f;

// Binds a button to one of the manager's operations.
void OnClick(Button& button, GameStateManager& manager, void (GameStateManager::*operation)()) {
    button.onClick.AddListener(manager, [&manager, operation] { (manager.*operation)(); });
}

Text& AddLabel(Node& parent, const std::string& name, const std::string& text, const RectSpec& rect,
               float size = Theme::kFont, TextAlign align = TextAlign::Center) {
    Text& label = ui::MakeLabel(parent, name, text, rect, size, align);
    label.outline = true;
    return label;
}

// The mission the loader will open, as it will choose it; -1 when none.
int SelectedMission(const MissionCatalog& catalog) {
    return LevelLoader::SelectedIndex(static_cast<int>(catalog.missions.size()));
}

// The first mission, while the player has never won it: it teaches the controls as it plays.
bool FirstMissionNotYetWon(const MissionCatalog& catalog) {
    return SelectedMission(catalog) == 0 && PlayerPrefsManager::GetMap() == 1 &&
           PlayerPrefsManager::GetLevelsOfStory_One() <= 1;
}

// What the selected mission's place sounds like: the ambience it names, else one its place's words suggest.
SoundBank::Ambience SelectedAmbience(const MissionCatalog& catalog) {
    const int index = SelectedMission(catalog);
    if (index < 0) {
        return SoundBank::Ambience::Street;
    }
    const MissionEntry& entry = catalog.missions[index];
    return SoundBank::AmbienceOf(entry.environment.ambience, entry.place);
}

// The selected mission's sky ("noon", "dusk", "night"...), or none.
std::string SelectedSky(const MissionCatalog& catalog) {
    const int index = SelectedMission(catalog);
    return index < 0 ? std::string() : catalog.missions[index].environment.sky;
}

// ---- step 1: the manager and its sounds ----

void BuildManager(engine::Scene& scene, GameplayBuild& build) {
    // The reporter normally comes from an earlier scene and is kept; a gameplay
    // scene opened first brings its own, so no mission start goes unreported.
    if (!AnalyticsReporter::instance) {
        scene.CreateNode("Analytics").AddComponent<AnalyticsReporter>();
    }
    Node& root = scene.CreateNode("GameManager");
    GameStateManager& manager = root.AddComponent<GameStateManager>();
    root.AddComponent<engine::AudioSource>();
    manager.gameData = GameData::Shipped();
    const SoundBank& sounds = SoundBank::Get();
    manager.alarm = sounds.alarm;
    manager.loseEffect = sounds.loseStinger;
    manager.winEffect = sounds.winStinger;

    auto& click = root.CreateChild("ButtonSound").AddComponent<engine::AudioSource>();
    click.clip = sounds.buttonClick;
    manager.buttonAudioSource = click;
    // The mission's bed is the sound of its place; it follows the music switch.
    auto& music = root.CreateChild("Music").AddComponent<engine::AudioSource>();
    music.clip = sounds.AmbienceFor(SelectedAmbience(*build.catalog));
    music.loop = true;
    music.playOnEnable = true;
    music.music = true;
    music.volume = 0.7f;
    music.node().SetActive(SoundSwitches::MusicOn());
    manager.bgMusicAudioSource = music;

    OnOffManager& buttons = root.AddComponent<OnOffManager>();
    buttons.buttonAudioSource = click;
    build.manager = &manager;
    build.buttons = &buttons;
}

// ---- step 2: the missions ----

void BuildMissions(engine::Scene& scene, GameplayBuild& build) {
    Node& levels = scene.CreateNode("Levels");
    LevelLoader& loader = levels.AddComponent<LevelLoader>();
    for (const MissionEntry& entry : build.catalog->missions) {
        Node& mission = levels.CreateChild("Mission" + std::to_string(entry.number));
        LevelManager& descriptor = mission.AddComponent<LevelManager>();
        descriptor.useTime = entry.useTime;
        descriptor.minutes = entry.minutes;
        descriptor.seconds = entry.seconds;
        descriptor.onLevelCompleteCash = entry.cash;
        Node& post = mission.CreateChild("Player");
        post.SetLocalPosition(entry.player.position);
        post.SetLocalEulerAngles({entry.player.pitch, entry.player.yaw, 0.0f});
        descriptor.player = post;
        loader.levels.push_back(mission);
    }
    // Only one mission plays per load of the scene: only it gets its place, its people and the sniper.
    const int selected = SelectedMission(*build.catalog);
    if (selected >= 0) {
        MissionBuilder::Build(*loader.levels[selected], build.catalog->missions[selected]);
        Node& post = *loader.levels[selected]->Child("Player");
        PlayerRig::Build(post);
        // The report's tail is the place's own: slap-back in a street, a long roll in the open.
        for (engine::Rifle* rifle : post.GetComponentsInChildren<engine::Rifle>(true)) {
            rifle->shotSound = SoundBank::Get().ShotIn(SelectedAmbience(*build.catalog));
        }
    }
}

// ---- step 3: briefing and play ----

std::string BriefingTitle(const MissionCatalog& catalog) {
    const int index = SelectedMission(catalog);
    if (index < 0) {
        return "";
    }
    const MissionEntry& entry = catalog.missions[index];
    return "Mission " + std::to_string(entry.number) + (entry.place.empty() ? "" : "  -  " + entry.place);
}

void BuildBriefing(GameplayBuild& build) {
    GameStateManager& manager = *build.manager;
    Node& window = MakeModal(*build.canvas, "Briefing", "BRIEFING", {980.0f, 560.0f});
    manager.gameObjectiveScreen = *window.parent();
    AddLabel(window, "Mission", BriefingTitle(*build.catalog),
             RectSpec::Stretch({0, 0}, {1, 0}, {40, 76}, {-40, 116}), 30.0f, TextAlign::Left)
        .color = Theme::kAccent;

    Text& objective =
        AddLabel(window, "Objective", "", RectSpec::Stretch({0, 0}, {1, 0}, {40, 128}, {-40, 300}), 32.0f,
                 TextAlign::TopLeft);
    TextTyper& typer = objective.node().AddComponent<TextTyper>();
    typer.textt = objective;
    typer.audioSource = build.manager->GetComponent<engine::AudioSource>();
    typer.typingSound = SoundBank::Get().typingTick;
    // Briefings run to a few sentences: typed at the default pace they would keep the player waiting.
    typer.letterPause = 0.04f;
    manager.objectiveTextTyperwithOutCutScene = typer;

    ui::MakeImage(window, "HintRule", RectSpec::Stretch({0, 0}, {1, 0}, {40, 316}, {-40, 318}),
                  Theme::kAccent);
    manager.hintText = AddLabel(window, "Hint", "", RectSpec::Stretch({0, 0}, {1, 0}, {40, 330}, {-40, 420}),
                                26.0f, TextAlign::TopLeft);

    Button& ok =
        MakeMenuButton(window, "Ok", "OK", RectSpec::At({1, 1}, {-32, -28}, {260, kButtonHeight}), true);
    OnClick(ok, manager, &GameStateManager::OkButton);
    Button& skip =
        MakeMenuButton(window, "Skip", "Skip", RectSpec::At({0, 1}, {32, -28}, {220, kButtonHeight}));
    OnClick(skip, manager, &GameStateManager::SkipCutScene);
    manager.skipButton = skip.node();
}

void BuildPlayScreen(GameplayBuild& build) {
    GameStateManager& manager = *build.manager;
    Node& play = ui::MakeNode(*build.canvas, "Gameplay");
    manager.gameplayScreen = play;
    if (SelectedAmbience(*build.catalog) == SoundBank::Ambience::Rain) {
        RainVeil::Build(play);
    }
    // The weapon kit's on-screen controls lie under the lines below.
    Node& controls = ui::MakeNode(play, "Controls");
    PlayerUIManager& playerUi = controls.AddComponent<PlayerUIManager>();
    GameplayControls::Build(controls, playerUi);
    if (SelectedSky(*build.catalog) == "night" && playerUi.scope) {
        NightReticle::Build(*playerUi.scope);
    }

    // The left column: pause, then the clock, then the wind. The top centre stays free for the advert
    // banner on every screen shape, and the right column for the counters and the officers' bars.
    const HudFixture& barPlace = HudFixtureAt("Gameplay/TimeBar");
    Node& bar = ui::MakePanel(play, "TimeBar", barPlace.tall, Theme::kPanel);
    ui::KeepInSafeArea(bar);
    // A short screen (a phone) has no height for the column: the clock stands beside the pause
    // button, and the hint and information lines start below it.
    ui::OnShortScreens(bar, barPlace.shortSheet);
    manager.timeBar = bar;
    Text& time = AddLabel(bar, "Time", "", RectSpec::Fill(), 44.0f);
    time.bold = true;
    manager.timeText = time;

    // Between the columns and under the banner; it fades while the scope is up.
    Text& hint =
        AddLabel(play, "Hint", "", RectSpec::Stretch({0, 0}, {1, 0}, {kHintLeft, 84}, {-kHintRight, 180}),
                 24.0f, TextAlign::Top);
    hint.bestFit = true;  // the longest hints take four lines on a 4:3 screen
    // Light letters on a pale sky do not read, outline or not: a dark plate behind each line does.
    hint.backing = engine::Color{0.0f, 0.0f, 0.0f, 0.5f};
    ui::KeepInSafeArea(hint.node());
    ui::OnShortScreens(hint.node(),
                       RectSpec::Stretch({0, 0}, {1, 0}, {kShortHintLeft, 108}, {-kHintRight, 196}));
    manager.hintTextGameplay = hint;
    manager.infoText = AddLabel(
        play, "Info", "", RectSpec::Stretch({0, 0}, {1, 0}, {kHintLeft, 188}, {-kHintRight, 232}), 30.0f);
    ui::OnShortScreens(manager.infoText->node(),
                       RectSpec::Stretch({0, 0}, {1, 0}, {kShortHintLeft, 200}, {-kHintRight, 240}));
    manager.infoText->node().SetActive(false);
    Text& kill =
        AddLabel(play, "Kill", "", RectSpec::Stretch({0.2f, 0.3f}, {0.8f, 0.3f}, {0, -30}, {0, 30}), 40.0f);
    kill.bold = true;
    kill.color = Theme::kAccent;
    kill.node().SetActive(false);
    manager.killingInfoText = kill;
    ShotFeedback::Build(play, manager);
    if (FirstMissionNotYetWon(*build.catalog)) {
        BuildGameplayTutorial(play);
    }
    ScopeClearance& clearance = play.AddComponent<ScopeClearance>();
    clearance.scope = playerUi.scope;
    clearance.readings = {hint.node(), manager.infoText->node()};
    if (Node* tutorial = play.Child("Tutorial")) {
        clearance.readings.emplace_back(*tutorial);
    }

    // Under the clock, where the eye goes between shots: how hard and which way the air pushes the bullet.
    Node& wind = ui::KeepInSafeArea(WindCue::Build(play, "Wind", {0, 0}, {16, 220}).node());
    ui::OnShortScreens(wind, HudFixtureAt("Gameplay/Wind").shortSheet);

    Node& enemies = ui::KeepInSafeArea(
        ui::MakePanel(play, "Enemies", HudFixtureAt("Gameplay/Enemies").tall, Theme::kPanel));
    AddLabel(enemies, "AliveCaption", "Alive", RectSpec::Stretch({0, 0}, {0.5f, 0.5f}), 22.0f);
    AddLabel(enemies, "KilledCaption", "Killed", RectSpec::Stretch({0.5f, 0}, {1, 0.5f}), 22.0f);
    manager.aliveEnemiesText =
        AddLabel(enemies, "Alive", "0", RectSpec::Stretch({0, 0.5f}, {0.5f, 1}), 34.0f);
    manager.killedEnemiesText =
        AddLabel(enemies, "Killed", "0", RectSpec::Stretch({0.5f, 0.5f}, {1, 1}), 34.0f);

    ui::ButtonStyle style;
    style.background = Theme::kPanel;
    style.labelColor = Theme::kText;
    style.sprite = "";
    Button& pause =
        ui::MakeButton(*build.canvas, "PauseButton", "II", HudFixtureAt("PauseButton").tall, style);
    ui::KeepInSafeArea(pause.node());
    OnClick(pause, manager, &GameStateManager::PauseGame);
    manager.pauseButton = pause.node();
}

// ---- step 4: the outcome screens ----

void BuildFailScreen(GameplayBuild& build) {
    GameStateManager& manager = *build.manager;
    Node& window = MakeModal(*build.canvas, "LevelFailed", "MISSION FAILED", {900.0f, 560.0f});
    manager.levelFailScreen = *window.parent();
    Text& timesUp =
        AddLabel(window, "TimesUp", "", RectSpec::Stretch({0, 0}, {1, 0}, {40, 84}, {-40, 140}), 40.0f);
    timesUp.color = Theme::kDanger;
    timesUp.bold = true;
    timesUp.node().SetActive(false);
    manager.timesUpText = timesUp;

    // Why the attempt failed, named by the rule that failed; the time-out has its own line above.
    Text& cause =
        AddLabel(window, "Cause", "", RectSpec::Stretch({0, 0}, {1, 0}, {40, 84}, {-40, 140}), 36.0f);
    cause.color = Theme::kDanger;
    cause.bold = true;
    cause.node().SetActive(false);
    manager.failureCauseText = cause;

    // The failure screen shows no draining ring: nothing waits on it, so it told the player nothing
    // and its play mark read as a button.
    Button& skip = MakeMenuButton(window, "SkipMission", "Skip Mission",
                                  RectSpec::At({0.5f, 0}, {0, 220}, {320, kButtonHeight}));

    const float y = -28.0f;
    Button& retry =
        MakeMenuButton(window, "Retry", "Retry", RectSpec::At({0, 1}, {32, y}, {260, kButtonHeight}), true);
    OnClick(retry, manager, &GameStateManager::RetryButton);
    Button& levels =
        MakeMenuButton(window, "Levels", "Missions", RectSpec::At({0.5f, 1}, {0, y}, {260, kButtonHeight}));
    OnClick(levels, manager, &GameStateManager::LevelsButton);
    Button& menu =
        MakeMenuButton(window, "Menu", "Main Menu", RectSpec::At({1, 1}, {-32, y}, {260, kButtonHeight}));
    OnClick(menu, manager, &GameStateManager::MainMenuButton);

    // The offer to skip: a panel asking before a video is shown.
    Node& offer = MakeModal(*build.canvas, "SkipLevel", "SKIP MISSION", {760.0f, 380.0f});
    manager.skipLevel = *offer.parent();
    AddLabel(offer, "Message", "Watch a short video to skip this mission and collect its reward?",
             RectSpec::Inset(40, 90, 40, 130), 30.0f);
    Button& watch = MakeMenuButton(offer, "Watch", "Watch Video",
                                   RectSpec::At({1, 1}, {-32, y}, {300, kButtonHeight}), true);
    OnClick(watch, manager, &GameStateManager::SkipLevelWatchVideo);
    Button& no =
        MakeMenuButton(offer, "NoThanks", "No Thanks", RectSpec::At({0, 1}, {32, y}, {260, kButtonHeight}));
    OnOffManager& buttons = *build.buttons;
    Node& offerRoot = *offer.parent();
    no.onClick.AddListener(buttons, [&buttons, &offerRoot] { buttons.SetFasle(offerRoot); });
    skip.onClick.AddListener(buttons, [&buttons, &offerRoot] { buttons.SetActive(offerRoot); });
}

void BuildCompleteScreen(GameplayBuild& build) {
    GameStateManager& manager = *build.manager;
    Node& window = MakeModal(*build.canvas, "LevelCompleted", "MISSION COMPLETE", {900.0f, 560.0f});
    manager.levelCompletedScreen = *window.parent();
    ui::MakeImage(window, "Coin", RectSpec::At({0.5f, 0}, {-230, 120}, {72, 72}), Theme::kAccent, "Coin");
    Text& cash =
        AddLabel(window, "Cash", "", RectSpec::Stretch({0, 0}, {1, 0}, {120, 110}, {-40, 200}), 44.0f);
    cash.bold = true;
    manager.currentEarnedCash = cash;

    Button& doubleIt = MakeMenuButton(window, "DoubleReward", "Double Reward",
                                      RectSpec::At({0.5f, 0}, {0, 250}, {380, kButtonHeight}), true);
    manager.doubleRewardBtn = doubleIt.node();

    const float y = -28.0f;
    Button& next =
        MakeMenuButton(window, "Next", "Next", RectSpec::At({1, 1}, {-32, y}, {240, kButtonHeight}), true);
    OnClick(next, manager, &GameStateManager::NextButton);
    Button& retry =
        MakeMenuButton(window, "Retry", "Retry", RectSpec::At({0.5f, 1}, {0, y}, {240, kButtonHeight}));
    OnClick(retry, manager, &GameStateManager::RetryButton);
    Button& menu =
        MakeMenuButton(window, "Menu", "Main Menu", RectSpec::At({0, 1}, {32, y}, {240, kButtonHeight}));
    OnClick(menu, manager, &GameStateManager::MainMenuButton);

    Node& offer = MakeModal(*build.canvas, "DoubleRewardPanel", "DOUBLE REWARD", {760.0f, 380.0f});
    manager.doubleReward = *offer.parent();
    AddLabel(offer, "Message", "Watch a short video to double the cash of this mission?",
             RectSpec::Inset(40, 90, 40, 130), 30.0f);
    Button& watch = MakeMenuButton(offer, "Watch", "Watch Video",
                                   RectSpec::At({1, 1}, {-32, y}, {300, kButtonHeight}), true);
    OnClick(watch, manager, &GameStateManager::DoubleRewardVideo);
    Button& no =
        MakeMenuButton(offer, "NoThanks", "No Thanks", RectSpec::At({0, 1}, {32, y}, {260, kButtonHeight}));
    OnOffManager& buttons = *build.buttons;
    Node& offerRoot = *offer.parent();
    no.onClick.AddListener(buttons, [&buttons, &offerRoot] { buttons.SetFasle(offerRoot); });
    doubleIt.onClick.AddListener(buttons, [&buttons, &offerRoot] { buttons.SetActive(offerRoot); });

    // The rating prompt opens over the completion screen.
    manager.gameRateScreen = BuildRatePanel(*build.canvas, LinksConfig::Shipped()).node();
}

// ---- step 5: pause, dialog, loading ----

void BuildPauseScreen(GameplayBuild& build) {
    GameStateManager& manager = *build.manager;
    Node& window = MakeModal(*build.canvas, "Pause", "PAUSED", {900.0f, 600.0f});
    manager.gamePauseScreen = *window.parent();
    const glm::vec2 toggleSize{360, 72};
    manager.ambientSound =
        ui::MakeToggle(window, "Sound", "Sound effects", RectSpec::At({0, 0}, {60, 96}, toggleSize), true);
    manager.ambientMusic =
        ui::MakeToggle(window, "Music", "Music", RectSpec::At({0, 0}, {480, 96}, toggleSize), true);
    manager.colorEffectToggle = ui::MakeToggle(window, "ColorEffect", "Colour effect",
                                               RectSpec::At({0, 0}, {60, 196}, toggleSize), false);
    manager.ambientSound->onValueChanged.AddListener(manager,
                                                     [&manager](bool) { manager.Set_AmbientSound(); });
    manager.ambientMusic->onValueChanged.AddListener(manager,
                                                     [&manager](bool) { manager.Set_AmbientMusic(); });
    manager.colorEffectToggle->onValueChanged.AddListener(manager,
                                                          [&manager](bool) { manager.Set_ColorEffect(); });
    manager.sensitivity =
        BuildSensitivityPanel(window, RectSpec::Stretch({0, 0}, {1, 0}, {60, 310}, {-60, 390}));

    const float y = -28.0f;
    Button& resume = MakeMenuButton(window, "Resume", "Resume",
                                    RectSpec::At({1, 1}, {-32, y}, {260, kButtonHeight}), true);
    OnClick(resume, manager, &GameStateManager::ResumeGame);
    Button& retry =
        MakeMenuButton(window, "Retry", "Retry", RectSpec::At({0.5f, 1}, {0, y}, {220, kButtonHeight}));
    OnClick(retry, manager, &GameStateManager::RetryButton);
    Button& menu =
        MakeMenuButton(window, "Menu", "Main Menu", RectSpec::At({0, 1}, {32, y}, {260, kButtonHeight}));
    OnClick(menu, manager, &GameStateManager::MainMenuButton);
}

// The player's own places for the controls, made safe for this screen; the usual screen otherwise.
void ApplyControlLayout(engine::Scene& scene, GameplayBuild& build) {
    const engine::Canvas& canvas = *build.canvas->GetComponent<engine::Canvas>();
    const float pointsPerUnit = canvas.ScaleFactor() / engine::Service<engine::UiScreen>().pixelsPerPoint();
    const bool shortScreen = canvas.Rect().height < engine::RectLayout::kShortBelow;
    engine::Node* bars = scene.Find("PoliceBars/Panel");
    if (const auto layout =
            ControlLayout::ForPlay(canvas.SafeRect(), shortScreen, pointsPerUnit, bars != nullptr)) {
        layout->ApplyTo(*build.canvas, bars);
    }
}

void BuildOverlays(GameplayBuild& build) {
    GameStateManager& manager = *build.manager;
    manager.infoDialoge = MakeInfoDialog(*build.canvas);
    Node& loading = ui::MakePanel(*build.canvas, "Loading", RectSpec::Fill(), MenuStyle::kDim);
    AddLabel(loading, "Text", "Loading...", RectSpec::Center({600, 80}), 44.0f);
    loading.SetActive(false);
    manager.loading = loading;
}

}  // namespace

void BuildGameplayScene(engine::SceneSteps& steps) {
    auto build = std::make_shared<GameplayBuild>();
    steps.Add([build](engine::Scene& scene) {
        build->catalog = MissionCatalog::Shipped();
        BuildManager(scene, *build);
    });
    steps.Add([build](engine::Scene& scene) { BuildMissions(scene, *build); });
    steps.Add([build](engine::Scene& scene) {
        build->canvas = &ui::MakeCanvas(scene).node();
        BuildPlayScreen(*build);
        ApplyControlLayout(scene, *build);
        BuildBriefing(*build);
    });
    steps.Add([build](engine::Scene&) {
        BuildFailScreen(*build);
        BuildCompleteScreen(*build);
    });
    steps.Add([build](engine::Scene&) {
        BuildPauseScreen(*build);
        BuildOverlays(*build);
        *build = GameplayBuild{};
    });
}

}  // namespace content
