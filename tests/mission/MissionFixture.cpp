/*
 * Builds a small gameplay scene in code and gives the mission tests their helpers for opening and
 * inspecting it. SetUp registers scene builders and writes a starting profile, but nothing is
 * built until a test opens the scene. The builder then wires one manager to bare nodes and creates
 * a mission object for each entry of the missions list. Tests must therefore fill that list, and
 * install the reporter if they want the start event, before they open a mission.
 */
#include "MissionFixture.h"

#include "mission/LevelLoader.h"
#include "mission/LevelManager.h"
#include "mission/TextTyper.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "profile/GameData.h"
#include "profile/PlayerPrefsManager.h"
#include "services/AnalyticsReporter.h"

namespace mission_test {

namespace {

// The samples are a constant and carry no meaning; the name is what matters, since tests count
// plays by clip name through Played.
engine::AudioClipPtr Clip(const std::string& name) {
    return engine::AudioClip::FromFloat(name, std::vector<float>(441, 0.1f));
}

// The texts are numbered from one while the lists are indexed from zero: index 0 holds "Objective
// 1" and "Hint 1".
std::shared_ptr<const GameData> FixtureData() {
    auto data = std::make_shared<GameData>();
    for (int i = 0; i < 12; ++i) {
        data->levelObjectives.push_back("Objective " + std::to_string(i + 1));
        data->levelHints.push_back("Hint " + std::to_string(i + 1));
    }
    return data;
}

engine::Text& AddText(engine::Node& parent, const std::string& name) {
    return parent.CreateChild(name).AddComponent<engine::Text>();
}

engine::AudioSource& AddSource(engine::Node& parent, const std::string& name, const std::string& clip) {
    auto& source = parent.CreateChild(name).AddComponent<engine::AudioSource>();
    source.clip = Clip(clip);
    return source;
}

// Node names are part of the contract here, because tests find everything by paths such as
// "Mission/Complete/Cash".
void BuildGameplay(engine::Scene& scene, const std::vector<MissionSpec>& missions) {
    engine::Node& root = scene.CreateNode("Mission");
    auto& gsm = root.AddComponent<GameStateManager>();
    root.AddComponent<engine::AudioSource>();
    gsm.gameData = FixtureData();
    gsm.alarm = Clip("alarm");
    gsm.loseEffect = Clip("lose");
    gsm.winEffect = Clip("win");

    engine::Node& briefing = root.CreateChild("Briefing");
    // Starts hidden, so a test that finds the briefing shown knows that the mission start opened
    // it.
    briefing.SetActive(false);
    auto& typer = briefing.AddComponent<TextTyper>();
    typer.textt = AddText(briefing, "Objective");
    gsm.gameObjectiveScreen = briefing;
    gsm.objectiveTextTyperwithOutCutScene = typer;
    gsm.hintText = AddText(briefing, "Hint");
    gsm.skipButton = briefing.CreateChild("Skip");

    engine::Node& play = root.CreateChild("Play");
    gsm.gameplayScreen = play;
    gsm.pauseButton = root.CreateChild("PauseButton");
    gsm.timeBar = play.CreateChild("TimeBar");
    // The time text hangs under the bar, so hiding the bar hides the text with it.
    gsm.timeText = AddText(*gsm.timeBar, "Time");
    gsm.hintTextGameplay = AddText(play, "Hint");
    gsm.infoText = AddText(play, "Info");
    gsm.killingInfoText = AddText(play, "Kill");
    gsm.aliveEnemiesText = AddText(play, "Alive");
    gsm.killedEnemiesText = AddText(play, "Killed");

    engine::Node& fail = root.CreateChild("Fail");
    fail.SetActive(false);
    gsm.levelFailScreen = fail;
    gsm.timesUpText = AddText(fail, "TimesUp");
    // Switched off separately from its parent: opening the fail screen alone does not reveal this
    // text or the cause below.
    gsm.timesUpText->node().SetActive(false);
    gsm.failureCauseText = AddText(fail, "Cause");
    gsm.failureCauseText->node().SetActive(false);
    gsm.skipLevel = fail.CreateChild("SkipPanel");
    gsm.skipLevel->SetActive(false);

    engine::Node& complete = root.CreateChild("Complete");
    complete.SetActive(false);
    gsm.levelCompletedScreen = complete;
    gsm.currentEarnedCash = AddText(complete, "Cash");
    gsm.doubleRewardBtn = complete.CreateChild("Double");
    gsm.doubleReward = complete.CreateChild("DoublePanel");
    gsm.doubleReward->SetActive(false);
    gsm.gameRateScreen = root.CreateChild("Rate");
    gsm.gameRateScreen->SetActive(false);

    engine::Node& pause = root.CreateChild("Pause");
    gsm.gamePauseScreen = pause;
    gsm.ambientSound = pause.CreateChild("Sound").AddComponent<engine::Toggle>();
    gsm.ambientMusic = pause.CreateChild("Music").AddComponent<engine::Toggle>();
    gsm.colorEffectToggle = pause.CreateChild("Color").AddComponent<engine::Toggle>();
    // The three listeners drop the new toggle value and call a manager method that takes no
    // argument.
    gsm.ambientSound->onValueChanged.AddListener(gsm, [&gsm](bool) { gsm.Set_AmbientSound(); });
    gsm.ambientMusic->onValueChanged.AddListener(gsm, [&gsm](bool) { gsm.Set_AmbientMusic(); });
    gsm.colorEffectToggle->onValueChanged.AddListener(gsm, [&gsm](bool) { gsm.Set_ColorEffect(); });
    pause.SetActive(false);
    gsm.buttonAudioSource = AddSource(root, "ButtonSound", "click");
    gsm.bgMusicAudioSource = AddSource(root, "Music", "music");

    engine::Node& dialog = root.CreateChild("Dialog");
    auto& info = dialog.AddComponent<InfoDialoge>();
    info.infoDialogeMenu = dialog.CreateChild("Panel");
    // Only the panel is hidden. The node with the InfoDialoge component stays active while the
    // dialog is closed.
    info.infoDialogeMenu->SetActive(false);
    info.infoText = AddText(*info.infoDialogeMenu, "Message");
    gsm.infoDialoge = info;
    gsm.loading = root.CreateChild("Loading");
    gsm.loading->SetActive(false);

    engine::Node& levels = scene.CreateNode("Levels");
    auto& loader = levels.AddComponent<LevelLoader>();
    // The entry at index 0 becomes Levels/Mission1. All missions are left active here, so a test
    // that sees just one active is seeing the result of the loader's choice.
    for (size_t i = 0; i < missions.size(); ++i) {
        engine::Node& mission = levels.CreateChild("Mission" + std::to_string(i + 1));
        auto& descriptor = mission.AddComponent<LevelManager>();
        descriptor.useTime = missions[i].useTime;
        descriptor.minutes = missions[i].minutes;
        descriptor.seconds = missions[i].seconds;
        descriptor.onLevelCompleteCash = missions[i].cash;
        // An empty node is enough, as the tests only compare which player the manager ended up
        // with.
        descriptor.player = mission.CreateChild("Player");
        loader.levels.push_back(mission);
    }
}

}  // namespace

// The base class goes first because everything after it relies on the engine it provides.
void MissionFixture::SetUp() {
    EngineFixture::SetUp();
    engine_->RegisterScene("Menus", [](engine::SceneSteps& steps) {
        steps.Add([](engine::Scene& scene) { scene.CreateNode("MenuRoot"); });
    });
    // Captures the fixture rather than a copy of the list, so missions is read each time the scene
    // is built. A test may change it after SetUp, but the change shows only at the next load.
    engine_->RegisterScene("StoryOne_Levels", [this](engine::SceneSteps& steps) {
        steps.Add([this](engine::Scene& scene) { BuildGameplay(scene, missions); });
    });
    // The first-run switches a fresh install starts with.
    PlayerPrefsManager::SetAmbientSound(3);
    PlayerPrefsManager::SetAmbientMusic(3);
    PlayerPrefsManager::SetAmbientColor(0);
    PlayerPrefsManager::SetSMap(1);
    PlayerPrefsManager::SetLevelsOfStory_One(1);
}

// The recording backend is in place before the reporter component is created, and one frame lets
// that component start. The service owns the backend; analytics is a plain pointer to it and stays
// null in tests that never call this.
void MissionFixture::InstallReporter() {
    analytics = &engine::Service<engine::Analytics>().Install(std::make_unique<engine::RecordingAnalytics>());
    MakeNode("Analytics").AddComponent<AnalyticsReporter>();
    RunFrames(1);
}

// Forces story one. Tests of another story or of no story write the profile themselves and call
// OpenGameplay.
void MissionFixture::OpenMission(int index) {
    PlayerPrefsManager::SetSMap(1);
    PlayerPrefsManager::SetCurrentLevelOfStoryOne(index);
    OpenGameplay();
}

void MissionFixture::OpenGameplay() {
    engine::LoadScene("StoryOne_Levels");
    // The switch happens at the end of the first frame; the scene starts in the second.
    RunFrames(2);
}

// Throws on a missing path, so Shown and TextOf end the test there instead of treating the node as
// hidden or empty.
engine::Node& MissionFixture::Ui(const std::string& path) {
    engine::Node* node = engine::FindNode(path);
    if (!node) {
        throw std::runtime_error("no node " + path);
    }
    return *node;
}

std::string MissionFixture::TextOf(const std::string& path) {
    return Ui(path).GetComponent<engine::Text>()->text();
}

// The cast is unchecked and relies on the null device being the current one.
engine::NullAudioDevice& MissionFixture::audio() {
    return static_cast<engine::NullAudioDevice&>(engine::AudioDevice::Current());
}

// Runs a single frame before confirming, so the scene must already be open, as it is after
// OpenMission.
void MissionFixture::ConfirmBriefing() {
    RunFrames(1);
    manager().OkButton();
}

}  // namespace mission_test
