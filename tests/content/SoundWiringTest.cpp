// The sounds reach what plays them: each mission's bed follows its place, the manager's stings
// and the hit zones of characters and scenery carry the bank's clips.
#include <string>

#include <gtest/gtest.h>

#include "content/characters/CharacterFactory.h"
#include "content/gameplay/GameplayScene.h"
#include "content/sounds/SoundBank.h"
#include "mission/GameStateManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "platform/weaponkit/HitZone.h"
#include "profile/PlayerPrefsManager.h"
#include "support/EngineFixture.h"

namespace {

using content::SoundBank;

class SoundWiring : public testing_support::EngineFixture {
  protected:
    void OpenMission(int index) {
        PlayerPrefsManager::SetSMap(1);
        PlayerPrefsManager::SetCurrentLevelOfStoryOne(index);
        engine_->RegisterScene("Menus", [](engine::SceneSteps&) {});
        engine_->RegisterScene("StoryOne_Levels", content::BuildGameplayScene);
        engine::LoadScene("StoryOne_Levels");
        RunFrames(3);
    }
    const engine::AudioClipPtr& MusicClip() {
        static const engine::AudioClipPtr none;
        engine::Node* music = engine::FindNode("GameManager/Music");
        EXPECT_TRUE(music);
        return music ? music->GetComponent<engine::AudioSource>()->clip : none;
    }
};

TEST_F(SoundWiring, EachMissionPlaysTheBedOfItsPlace) {
    const SoundBank& bank = SoundBank::Get();
    const struct {
        int mission;  // one-based, as the player counts
        const engine::AudioClipPtr* bed;
    } cases[] = {{1, &bank.cityAmbience},
                 {9, &bank.waterAmbience},
                 {12, &bank.nightAmbience},
                 {14, &bank.waterAmbience},
                 {20, &bank.rainAmbience}};
    for (const auto& c : cases) {
        SCOPED_TRACE("mission " + std::to_string(c.mission));
        OpenMission(c.mission - 1);
        EXPECT_EQ(MusicClip(), *c.bed);
        ASSERT_TRUE(GameStateManager::instance);
        EXPECT_EQ(GameStateManager::instance->alarm, bank.alarm);
        EXPECT_EQ(GameStateManager::instance->winEffect, bank.winStinger);
        EXPECT_EQ(GameStateManager::instance->loseEffect, bank.loseStinger);
    }
}

TEST_F(SoundWiring, BulletsSoundFleshOnPeopleAndStoneOnThePlace) {
    const SoundBank& bank = SoundBank::Get();
    engine::Node& root = engine::ActiveScene()->CreateNode("Root");
    content::CharacterSpec sheet;
    sheet.name = "Walker";
    engine::Node& walker = content::CharacterFactory::Make(root, sheet);
    int zones = 0;
    for (engine::HitZone* zone : walker.GetComponentsInChildren<engine::HitZone>()) {
        EXPECT_EQ(zone->hitSound, bank.fleshImpact) << zone->node().name();
        ++zones;
    }
    EXPECT_GT(zones, 0);

    OpenMission(0);
    int scenery = 0;
    for (engine::HitZone* zone : engine::FindAll<engine::HitZone>()) {
        if (zone->kind == engine::HitZone::Kind::Plain) {
            EXPECT_EQ(zone->hitSound, bank.stoneImpact) << zone->node().name();
            ++scenery;
        }
    }
    EXPECT_GT(scenery, 0) << "the ground, the buildings and the cars take bullets";
}

}  // namespace
