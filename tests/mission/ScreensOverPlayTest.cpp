// The shipped gameplay scene with its screens over play: the briefing, the pause, the outcomes, the
// rating prompt and a full-screen advert. Behind each of them no control reaches the game, and
// nothing that can end the attempt moves before the briefing's OK.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/DamageManager.h"
#include "combat/LungsSettings.h"
#include "content/gameplay/GameplayScene.h"
#include "mission/GameStateManager.h"
#include "missions/MissionCatalog.h"
#include "missions/StartWithPlay.h"
#include "platform/adnetworks/AdOverlay.h"
#include "platform/app/WindowInputRouter.h"
#include "platform/core/GameClock.h"
#include "platform/core/Node.h"
#include "platform/input/TouchInput.h"
#include "platform/pathmover/PathMover.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Slider.h"
#include "platform/weaponkit/FirstPersonController.h"
#include "platform/weaponkit/Rifle.h"
#include "platform/weaponkit/WeaponHandler.h"
#include "profile/PlayerPrefsManager.h"
#include "support/EngineFixture.h"

namespace {

class ScreensOverPlayTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // As the game installs it at start-up.
        engine::TouchInput::playHeld = GameStateManager::ScreenOverPlay;
        engine_->RegisterScene("Menus", [](engine::SceneSteps&) {});
        engine_->RegisterScene("StoryOne_Levels", content::BuildGameplayScene);
    }

    void Open(int mission) {
        PlayerPrefsManager::SetSMap(1);
        PlayerPrefsManager::SetCurrentLevelOfStoryOne(mission);
        engine::LoadScene("StoryOne_Levels");
        RunFrames(2);
        ASSERT_TRUE(GameStateManager::instance);
    }
    GameStateManager& manager() { return *GameStateManager::instance; }
    engine::WeaponHandler& weapons() { return *engine::FindFirst<engine::WeaponHandler>(); }
    engine::Rifle& rifle() { return *weapons().current(); }
    LungsSettings& lungs() {
        return *engine::FindNode("Canvas/Gameplay/Controls/Breath")->GetComponent<LungsSettings>();
    }

    // Where a control of the play screen sits on the screen, shown or not.
    glm::vec2 ScreenPointOf(const std::string& path) {
        engine::Node* node = engine::FindNode(path);
        EXPECT_TRUE(node) << path;
        const auto* canvas = engine::FindNode("Canvas")->GetComponent<engine::Canvas>();
        return node ? canvas->CanvasToScreen(engine::CanvasRectOf(*node).center()) : glm::vec2(0.0f);
    }

    // Every character and vehicle of the mission, where it stands now.
    std::map<std::string, glm::vec3> Placement(int mission) {
        std::map<std::string, glm::vec3> where;
        engine::Node* root = engine::FindNode("Levels/Mission" + std::to_string(mission + 1));
        for (const char* group : {"Characters", "Vehicles"}) {
            engine::Node* folder = root ? root->Child(group) : nullptr;
            for (int i = 0; folder && i < folder->ChildCount(); ++i) {
                engine::Node& child = *folder->Child(i);
                where[std::string(group) + "/" + child.name()] = child.Position();
            }
        }
        return where;
    }

    engine::WindowInputRouter router_;
};

// Five minutes on any mission's briefing change nothing: no one walks or drives off, no gunman drains
// an officer's bar, no outcome comes; after OK the routes set off from where they stood.
TEST_F(ScreensOverPlayTest, EveryMissionWaitsForOkThroughALongBriefing) {
    const auto catalog = MissionCatalog::Shipped();
    for (int mission = 0; mission < static_cast<int>(catalog->missions.size()); ++mission) {
        SCOPED_TRACE("mission " + std::to_string(mission + 1));
        Open(mission);
        const auto before = Placement(mission);
        ASSERT_FALSE(before.empty());
        RunFor(300.0, 0.05);
        EXPECT_FALSE(manager().AttemptOver());
        EXPECT_FALSE(engine::FindNode("Canvas/LevelFailed")->IsActiveInHierarchy());
        EXPECT_TRUE(engine::FindNode("Canvas/Briefing")->IsActiveInHierarchy());
        EXPECT_EQ(Placement(mission), before);
        for (const auto* bar : engine::FindAll<engine::Slider>()) {
            if (bar->node().name() == "Health") {
                EXPECT_EQ(bar->value(), 1.0f) << bar->node().Path();
            }
        }
        int moving = 0;
        for (const auto* route : engine::FindAll<engine::PathMover>()) {
            moving += route->isMoving();
        }
        EXPECT_EQ(moving, 0);
        const auto heldRoutes = engine::FindAll<StartWithPlay>().size();
        manager().OkButton();
        RunFrames(2);
        int movingAfterOk = 0;
        for (const auto* route : engine::FindAll<engine::PathMover>()) {
            movingAfterOk += route->isMoving();
        }
        EXPECT_EQ(movingAfterOk, static_cast<int>(heldRoutes));
        manager().LevelFailed();  // leave the mission on its outcome; the next load starts fresh
    }
}

// Each control, by key and by touch, under each screen over play: nothing fires, reloads, switches
// rifles, holds breath or startles mission 1's smoker.
TEST_F(ScreensOverPlayTest, NoControlReachesTheGameBehindAScreen) {
    PlayerPrefsManager::SetUnlockPlayer(1, PlayerPrefsManager::Yes);  // a second rifle to switch to
    struct Screen {
        const char* name;
        std::function<void(GameStateManager&)> bringUp;
    };
    const Screen screens[] = {
        {"briefing", [](GameStateManager&) {}},
        {"pause",
         [](GameStateManager& m) {
             m.OkButton();
             m.PauseGame();
         }},
        {"completion",
         [](GameStateManager& m) {
             m.OkButton();
             m.LevelCompleted();
         }},
        {"failure",
         [](GameStateManager& m) {
             m.OkButton();
             m.LevelFailed();
         }},
        {"rating prompt",
         [](GameStateManager& m) {
             GameStateManager::rateScreenCounter = 2;
             m.OkButton();
             m.LevelCompleted();
             EXPECT_TRUE(m.gameRateScreen->IsActiveInHierarchy());
         }},
        {"advert over play",
         [](GameStateManager& m) {
             m.OkButton();
             auto advert = std::make_shared<engine::AdPresentation>();
             advert->closeAfter = 100.0;
             engine::Service<engine::AdOverlay>().Present(advert);
         }},
    };
    struct Input {
        const char* name;
        const char* key;    // through the window's keyboard
        const char* touch;  // a finger on the play screen's control
    };
    const Input inputs[] = {
        {"F", "F", nullptr},
        {"FIRE", nullptr, "Canvas/Gameplay/Controls/Fire"},
        {"R", "R", nullptr},
        {"RELOAD", nullptr, "Canvas/Gameplay/Controls/Reload"},
        {"Q", "Q", nullptr},
        {"NEXT RIFLE", nullptr, "Canvas/Gameplay/Controls/NextRifle"},
        {"Left Shift", "Left Shift", nullptr},
        {"HOLD BREATH", nullptr, "Canvas/Gameplay/Controls/Breath"},
    };
    for (const Screen& screen : screens) {
        for (const Input& input : inputs) {
            SCOPED_TRACE(std::string(screen.name) + " / " + input.name);
            Open(0);
            // A spent round, so a reload has something to do.
            ASSERT_TRUE(rifle().Shoot(weapons()));
            RunFor(3.0);
            ASSERT_EQ(rifle().state(), engine::Rifle::State::Idle);
            const int ammo = rifle().ammo();
            const int shots = rifle().shotsFired();
            const int selected = weapons().currentIndex();
            screen.bringUp(manager());
            RunFrames(2);
            const glm::vec2 at = input.touch ? ScreenPointOf(input.touch) : glm::vec2(0.0f);
            if (input.key) {
                router_.Key(input.key, true);
            } else {
                router_.PointerDown(3, at);
            }
            RunFrames(10);
            EXPECT_EQ(engine::FindFirst<engine::FirstPersonController>()->breathTarget, 1.0f);
            EXPECT_FALSE(lungs().startCounting);
            if (input.key) {
                router_.Key(input.key, false);
            } else {
                // Lifted away from where it landed: a button of the screen that took the finger
                // is not clicked, and the mission stays open to be looked at.
                router_.PointerMove(3, {5.0f, 5.0f});
                router_.PointerUp(3, {5.0f, 5.0f});
            }
            RunFrames(2);
            EXPECT_EQ(rifle().shotsFired(), shots);
            EXPECT_NE(rifle().state(), engine::Rifle::State::Reloading);
            EXPECT_EQ(rifle().ammo(), ammo);
            EXPECT_EQ(weapons().currentIndex(), selected);
            if (manager().gamePauseScreen->IsActiveInHierarchy()) {
                manager().ResumeGame();  // a startle heard under the pause would show after it
            }
            RunFor(1.5);
            EXPECT_FALSE(engine::FindNode("Levels/Mission1/Characters/Target")
                             ->GetComponent<engine::PathMover>()
                             ->isMoving());
            engine::Service<engine::AdOverlay>().Close();
            router_.ReleaseAll();
        }
    }
}

// The same controls in live play do reach the game, so the table above cannot pass on a dead rig.
TEST_F(ScreensOverPlayTest, TheSameControlsActInPlay) {
    PlayerPrefsManager::SetUnlockPlayer(1, PlayerPrefsManager::Yes);
    Open(0);
    manager().OkButton();
    RunFrames(2);
    const int selected = weapons().currentIndex();
    router_.Key("Q", true);
    RunFrames(2);
    router_.Key("Q", false);
    EXPECT_NE(weapons().currentIndex(), selected);
    const glm::vec2 breath = ScreenPointOf("Canvas/Gameplay/Controls/Breath");
    router_.PointerDown(3, breath);
    RunFrames(2);
    EXPECT_TRUE(lungs().startCounting);
    router_.PointerUp(3, breath);
    const int shots = rifle().shotsFired();
    const glm::vec2 fire = ScreenPointOf("Canvas/Gameplay/Controls/Fire");
    router_.PointerDown(4, fire);
    RunFrames(2);
    router_.PointerUp(4, fire);
    EXPECT_EQ(rifle().shotsFired(), shots + 1);
    RunFor(1.5);
    EXPECT_TRUE(
        engine::FindNode("Levels/Mission1/Characters/Target")->GetComponent<engine::PathMover>()->isMoving())
        << "the first shot startles the smoker";
}

}  // namespace
