// The sounds reach what plays them: each mission's bed and the tail of its shots follow its place,
// the manager's stings and the hit zones of characters, scenery and vehicles carry the bank's clips.
#include <string>

#include <gtest/gtest.h>

#include "content/characters/CharacterFactory.h"
#include "content/gameplay/GameplayScene.h"
#include "content/menus/MenusScene.h"
#include "content/sounds/SoundBank.h"
#include "mission/GameStateManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/RigidBody.h"
#include "platform/weaponkit/HitZone.h"
#include "platform/weaponkit/Rifle.h"
#include "profile/PlayerPrefsManager.h"
#include "support/EngineFixture.h"

namespace {

using content::SoundBank;

// Loads real scenes in the engine fixture and compares the clips that the live music source,
// rifles, manager and hit zones hold with those of the shared SoundBank. OpenMission picks a
// mission through the saved preferences and loads it, and the tests then search the scene that
// came up. The music test reads the null audio device's log of plays instead, since a clip may be
// wired and still not be started.
class SoundWiring : public testing_support::EngineFixture {
  protected:
    void OpenMission(int index) {
        // LoadScene is given only a scene name, so the choice of mission travels through the
        // preferences and must be written before the load. The index is zero-based: mission 9 is
        // opened with 8.
        PlayerPrefsManager::SetSMap(1);
        PlayerPrefsManager::SetCurrentLevelOfStoryOne(index);
        engine_->RegisterScene("Menus", [](engine::SceneSteps&) {});
        engine_->RegisterScene("StoryOne_Levels", content::BuildGameplayScene);
        engine::LoadScene("StoryOne_Levels");
        RunFrames(3);
    }
    const engine::AudioClipPtr& MusicClip() {
        // The function returns a reference, so the empty fallback is static to outlive the call. A
        // missing node then fails the expectation and the caller still gets a null clip to
        // compare.
        static const engine::AudioClipPtr none;
        engine::Node* music = engine::FindNode("GameManager/Music");
        EXPECT_TRUE(music);
        return music ? music->GetComponent<engine::AudioSource>()->clip : none;
    }
};

TEST_F(SoundWiring, EachMissionPlaysTheBedOfItsPlace) {
    const SoundBank& bank = SoundBank::Get();
    using Ambience = SoundBank::Ambience;
    // Each shot is a pointer to one of the bank's fields, so a row names the clip itself. The
    // harbour, bridge and rain rows expect the open-ground report, the others the street one.
    const struct {
        int mission;  // one-based, as the player counts
        Ambience bed;
        const engine::AudioClipPtr* shot;
    } cases[] = {{1, Ambience::Street, &bank.rifleShot},      {3, Ambience::Market, &bank.rifleShot},
                 {9, Ambience::Harbour, &bank.rifleShotOpen}, {12, Ambience::Night, &bank.rifleShot},
                 {14, Ambience::Bridge, &bank.rifleShotOpen}, {15, Ambience::Site, &bank.rifleShot},
                 {16, Ambience::Stadium, &bank.rifleShot},    {20, Ambience::Rain, &bank.rifleShotOpen}};
    for (const auto& c : cases) {
        SCOPED_TRACE("mission " + std::to_string(c.mission));
        OpenMission(c.mission - 1);
        EXPECT_EQ(MusicClip(), bank.AmbienceFor(c.bed));
        const auto rifles = engine::FindAll<engine::Rifle>();
        // Without this, a scene with no rifles would pass, as the loop below would have nothing to
        // compare.
        ASSERT_FALSE(rifles.empty());
        for (const engine::Rifle* rifle : rifles) {
            EXPECT_EQ(rifle->shotSound, *c.shot) << "the report's tail belongs to the place";
        }
        ASSERT_TRUE(GameStateManager::instance);
        EXPECT_EQ(GameStateManager::instance->alarm, bank.alarm);
        EXPECT_EQ(GameStateManager::instance->winEffect, bank.winStinger);
        EXPECT_EQ(GameStateManager::instance->loseEffect, bank.loseStinger);
    }
}

TEST_F(SoundWiring, BulletsSoundFleshOnPeopleStoneOnThePlaceAndMetalOnVehicles) {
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
    int stone = 0;
    int metal = 0;
    for (engine::HitZone* zone : engine::FindAll<engine::HitZone>()) {
        // Zones of other kinds are passed over, so the stone-or-metal rule is asked only of plain
        // ones.
        if (zone->kind != engine::HitZone::Kind::Plain) {
            continue;
        }
        // A rigid body beside the zone is what marks it as a vehicle here; a plain zone without
        // one must sound of stone.
        const bool vehicle = zone->GetComponent<engine::RigidBody>() != nullptr;
        EXPECT_EQ(zone->hitSound, vehicle ? bank.metalImpact : bank.stoneImpact) << zone->node().name();
        ++(vehicle ? metal : stone);
    }
    EXPECT_GT(stone, 0) << "the ground and the buildings take bullets";
    EXPECT_GT(metal, 0) << "so do the cars";
}

// A player who turned the music off hears none of it, not the first moment of a scene either: the
// device never gets the start at all, since a start stopped a frame later still reaches the mix.
TEST_F(SoundWiring, MusicTurnedOffNeverStartsWhenAScreenOpens) {
    const SoundBank& bank = SoundBank::Get();
    // The round with music on is the control: it shows that a count of 0 in the other round means
    // silence and not a wrong clip name.
    for (const int music : {0, PlayerPrefsManager::Yes}) {
        SCOPED_TRACE(music ? "music on" : "music off");
        PlayerPrefsManager::SetAmbientMusic(music);
        auto& audio = static_cast<engine::NullAudioDevice&>(engine::AudioDevice::Current());
        // Drops what the previous round played, so the counts below belong to this round alone.
        audio.Clear();
        // Registered again in each round because OpenMission puts an empty builder under the same
        // name.
        engine_->RegisterScene("Menus", content::BuildMenusScene);
        engine::LoadScene("Menus");
        RunFrames(3);
        EXPECT_EQ(audio.CountOf(bank.menuMusic->name()), music ? 1 : 0) << "the menus";
        OpenMission(0);
        EXPECT_EQ(audio.CountOf(bank.AmbienceFor(SoundBank::Ambience::Street)->name()), music ? 1 : 0)
            << "mission 1's bed";
    }
}

}  // namespace
