// The shipped gameplay scene, built by its real builder: every object the
// manager drives is there and every control reaches its operation.
#include "content/gameplay/GameplayScene.h"

#include <string>

#include <gtest/gtest.h>

#include "combat/SenstivitySettings.h"
#include "mission/GameStateManager.h"
#include "mission/InfoDialoge.h"
#include "mission/LevelLoader.h"
#include "mission/LevelManager.h"
#include "missions/MissionCatalog.h"
#include "mission/PlayerUIManager.h"
#include "mission/TextTyper.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "profile/PlayerPrefsManager.h"
#include "services/AnalyticsReporter.h"
#include "support/EngineFixture.h"

namespace {

// Builds the gameplay scene with content::BuildGameplayScene and checks it from the outside: nodes
// are found by path, buttons are pressed, and the results are read from node visibility, the
// manager and the profile. Open writes the profile before loading the scene, since the saved
// mission index decides which mission comes up. The manager is then reached through the static
// GameStateManager::instance, so manager() may be called only after a load. The stepped-load test
// skips Open because it needs the handle of an asynchronous load.
class GameplaySceneTest : public testing_support::EngineFixture {
  protected:
    // `mission` counts from zero, so Open(2) brings up the one titled "Mission 3". The return type
    // has to stay void, because ASSERT_TRUE leaves the function with a plain return.
    void Open(int mission) {
        PlayerPrefsManager::SetSMap(1);
        PlayerPrefsManager::SetCurrentLevelOfStoryOne(mission);
        PlayerPrefsManager::SetAmbientSound(3);
        PlayerPrefsManager::SetAmbientMusic(3);
        // An empty builder is enough here: the manager's canvasSceneName has a registered scene
        // behind it, and no menu has to be built.
        engine_->RegisterScene("Menus", [](engine::SceneSteps&) {});
        engine_->RegisterScene("StoryOne_Levels", content::BuildGameplayScene);
        engine::LoadScene("StoryOne_Levels");
        RunFrames(2);
        ASSERT_TRUE(GameStateManager::instance);
    }
    GameStateManager& manager() { return *GameStateManager::instance; }
    // A missing node is a failure in itself. Without that check a mistyped path would return false
    // and satisfy every EXPECT_FALSE(Shown(...)). A node that is active under a hidden parent
    // counts as not shown.
    bool Shown(const std::string& path) {
        engine::Node* node = engine::FindNode(path);
        EXPECT_TRUE(node) << path;
        return node && node->IsActiveInHierarchy();
    }
    // Insisting that the button is active makes each press also prove that its screen is up at
    // that moment. The button is pressed directly, not through a pointer, so this says nothing
    // about what may lie on top of it.
    void Press(const std::string& path) {
        engine::Node* node = engine::FindNode(path);
        ASSERT_TRUE(node) << path;
        ASSERT_TRUE(node->IsActiveInHierarchy()) << path;
        node->GetComponent<engine::Button>()->Press();
    }
};

// Index 2 is opened instead of 0, so a loader that fell back to the first mission would fail here.
TEST_F(GameplaySceneTest, BuilderSetsEveryObjectTheManagerDrives) {
    Open(2);
    GameStateManager& m = manager();
    EXPECT_TRUE(m.gameData);
    // Each reference is reduced to a bool, so a failure reports only its position, counted from
    // zero: "reference 5" is timeBar. A reference added to the manager is covered only once it is
    // listed here.
    const bool refs[] = {bool(m.gameObjectiveScreen),
                         bool(m.skipButton),
                         bool(m.objectiveTextTyperwithOutCutScene),
                         bool(m.hintText),
                         bool(m.pauseButton),
                         bool(m.timeBar),
                         bool(m.timeText),
                         bool(m.gameplayScreen),
                         bool(m.hintTextGameplay),
                         bool(m.infoText),
                         bool(m.killingInfoText),
                         bool(m.aliveEnemiesText),
                         bool(m.killedEnemiesText),
                         bool(m.alarm),
                         bool(m.loseEffect),
                         bool(m.winEffect),
                         bool(m.levelFailScreen),
                         bool(m.timesUpText),
                         bool(m.buttonAudioSource),
                         bool(m.bgMusicAudioSource),
                         bool(m.sensitivity),
                         bool(m.ambientSound),
                         bool(m.ambientMusic),
                         bool(m.colorEffectToggle),
                         bool(m.gamePauseScreen),
                         bool(m.levelCompletedScreen),
                         bool(m.gameRateScreen),
                         bool(m.currentEarnedCash),
                         bool(m.doubleRewardBtn),
                         bool(m.skipLevel),
                         bool(m.doubleReward),
                         bool(m.infoDialoge),
                         bool(m.loading),
                         bool(m.source)};
    for (size_t i = 0; i < std::size(refs); ++i) {
        EXPECT_TRUE(refs[i]) << "reference " << i << " is unset";
    }
    EXPECT_EQ(m.canvasSceneName, "Menus");
    EXPECT_TRUE(PlayerUIManager::instance);

    const auto catalog = MissionCatalog::Shipped();
    const auto& loader = *engine::FindNode("Levels")->GetComponent<LevelLoader>();
    // The loop below indexes both lists with the same i, so unequal sizes have to stop the test
    // first.
    ASSERT_EQ(loader.levels.size(), catalog->missions.size());
    // Every mission has its object and its descriptor in the scene, whichever one is played;
    // exactly one of the objects may be active.
    for (size_t i = 0; i < loader.levels.size(); ++i) {
        const auto& descriptor = *loader.levels[i]->GetComponent<LevelManager>();
        EXPECT_EQ(descriptor.onLevelCompleteCash, catalog->missions[i].cash);
        EXPECT_EQ(descriptor.seconds, catalog->missions[i].seconds);
        EXPECT_EQ(loader.levels[i]->IsActiveInHierarchy(), i == 2);
        // Only the mission that plays carries the sniper.
        EXPECT_EQ(loader.levels[i]->Child("Player")->ChildCount() > 0, i == 2) << "mission " << i + 1;
    }
    EXPECT_EQ(m.levelCash, catalog->missions[2].cash);
    EXPECT_TRUE(Shown("Canvas/Briefing"));
    EXPECT_EQ(engine::FindNode("Canvas/Briefing/Window/Mission")->GetComponent<engine::Text>()->text(),
              "Mission 3  -  " + catalog->missions[2].place);
}

// One continuous session: briefing, pause, failure, skip offer, retry, completion, next mission.
// The order matters, because each press needs the screen left up by the steps before it.
TEST_F(GameplaySceneTest, ControlsReachTheirOperations) {
    Open(0);
    Press("Canvas/Briefing/Window/Ok");
    EXPECT_TRUE(GameStateManager::isGameRunning);
    EXPECT_TRUE(Shown("Canvas/Gameplay/TimeBar"));
    Press("Canvas/PauseButton");
    EXPECT_TRUE(Shown("Canvas/Pause"));
    Press("Canvas/Pause/Window/Resume");
    EXPECT_FALSE(Shown("Canvas/Pause"));

    manager().LevelFailed();
    Press("Canvas/LevelFailed/Window/SkipMission");
    EXPECT_TRUE(Shown("Canvas/SkipLevel"));
    Press("Canvas/SkipLevel/Window/NoThanks");
    EXPECT_FALSE(Shown("Canvas/SkipLevel"));
    // The offer was declined just above, and it must open again from the same failure screen.
    Press("Canvas/LevelFailed/Window/SkipMission");
    Press("Canvas/SkipLevel/Window/Watch");  // no advert manager here: the dialog says so
    EXPECT_TRUE(Shown("Canvas/InfoDialog"));
    Press("Canvas/InfoDialog/Window/OK");
    EXPECT_FALSE(Shown("Canvas/InfoDialog"));
    EXPECT_FALSE(Shown("Canvas/SkipLevel"));

    // A failed attempt cannot be completed as well: the completion screen comes with a retry.
    Press("Canvas/LevelFailed/Window/Retry");
    // Gives the retry time to bring the briefing back, which the next press requires. manager()
    // reads the instance on each call, so nothing here holds on to a manager from before the
    // retry.
    RunFrames(3);
    Press("Canvas/Briefing/Window/Ok");
    manager().LevelCompleted();
    Press("Canvas/LevelCompleted/Window/DoubleReward");
    EXPECT_TRUE(Shown("Canvas/DoubleRewardPanel"));
    Press("Canvas/DoubleRewardPanel/Window/NoThanks");
    Press("Canvas/LevelCompleted/Window/Next");
    // Checked before any frame runs: the loading screen has to be up as soon as Next is pressed.
    EXPECT_TRUE(Shown("Canvas/Loading"));
    RunFrames(3);
    // The saved index counts from zero and the node names from one, so index 1 and "Mission2" are
    // the same mission.
    EXPECT_EQ(PlayerPrefsManager::GetCurrentLevelOfStoryOne(), 1);
    EXPECT_TRUE(Shown("Levels/Mission2"));
}

TEST_F(GameplaySceneTest, LoadsInStepsBehindAProgressRing) {
    PlayerPrefsManager::SetSMap(1);
    engine_->RegisterScene("StoryOne_Levels", content::BuildGameplayScene);
    auto load = engine::LoadSceneAsync("StoryOne_Levels");
    float last = load->progress;
    int rises = 0;
    // The limit of 30 frames turns a load that never finishes into a failed isDone check instead
    // of an endless loop.
    for (int frame = 0; frame < 30 && !load->isDone; ++frame) {
        RunFrames(1);
        // Counts the frames on which progress grew. Going from 0 to 1 in a single frame gives one
        // rise, while 0, 0.3, 0.6, 1 gives the three that are required.
        rises += load->progress > last;
        last = load->progress;
    }
    EXPECT_TRUE(load->isDone);
    EXPECT_GE(rises, 3) << "progress should move with the scene steps, not jump to the end";
}

}  // namespace

namespace {

// The first mission teaches the controls when play begins, for as long as it has never been won.
TEST_F(GameplaySceneTest, TheFirstMissionTeachesUntilItIsWon) {
    struct Case {
        int mission, levelsOpen;
        bool taught;
    };
    // With one level open the first mission is still unwon; with two it has been won, so replaying
    // it teaches nothing. The last case shows that the second mission has no tutorial either.
    for (const Case c : {Case{0, 1, true}, Case{0, 2, false}, Case{1, 2, false}}) {
        // Packs both numbers into one label: the three cases trace as 1, 2 and 12.
        SCOPED_TRACE(c.mission * 10 + c.levelsOpen);
        // Has to come before Open, because the check below is on whether the tutorial node was
        // built at all, not on whether it is visible.
        PlayerPrefsManager::SetLevelsOfStory_One(c.levelsOpen);
        Open(c.mission);
        EXPECT_EQ(engine::FindNode("Canvas/Gameplay/Tutorial") != nullptr, c.taught);
        if (!c.taught) {
            continue;
        }
        EXPECT_FALSE(Shown("Canvas/Gameplay/Tutorial/Tip1")) << "nothing is taught over the briefing";
        manager().OkButton();
        RunFrames(2);
        EXPECT_TRUE(Shown("Canvas/Gameplay/Tutorial/Tip1"));
        RunFor(6.1);
        EXPECT_TRUE(Shown("Canvas/Gameplay/Tutorial/Tip3")) << "the range marks, after looking and zooming";
        EXPECT_NE(engine::FindNode("Canvas/Gameplay/Tutorial/Tip3/Text")
                      ->GetComponent<engine::Text>()
                      ->text()
                      .find("200 m"),
                  std::string::npos);
        RunFor(9.0);
        // Shown also requires the node to exist, so the tutorial must be hidden, not destroyed, by
        // now, about 15 seconds after OK.
        EXPECT_FALSE(Shown("Canvas/Gameplay/Tutorial")) << "it hides itself when done";
    }
}

}  // namespace
