// Every shot answers on the play screen: one that strikes someone with marker, sound and the
// killing-info line (a warning for someone the mission protects); one that strikes nobody with
// "Miss", and a puff of dust where it struck that hangs long enough to correct onto.
#include "content/hud/ShotFeedback.h"

#include <string>

#include <gtest/gtest.h>

#include "combat/DamageManager.h"
#include "combat/ProtectedCharacter.h"
#include "content/art/ImpactPuff.h"
#include "content/characters/CharacterFactory.h"
#include "mission/GameStateManager.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHelpers.h"
#include "platform/weaponkit/Ballistics.h"
#include "platform/weaponkit/HitZone.h"
#include "support/EngineFixture.h"

using testing_support::FindPart;

namespace {

class ShotFeedbackTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Node& canvas = engine::ui::MakeCanvas(scene()).node();
        engine::Node& managerNode = MakeNode("GameManager");
        manager = &managerNode.AddComponent<GameStateManager>();
        engine::Node& play = engine::ui::MakeNode(canvas, "Gameplay");
        engine::Text& line = engine::ui::MakeLabel(play, "Kill", "", engine::RectSpec::Center({400, 60}));
        // The label starts hidden, so finding it active later shows that a hit brought it up.
        line.node().SetActive(false);
        manager->killingInfoText = line;
        feedback = &content::ShotFeedback::Build(play, *manager);
        RunFrames(1);
    }

    DamageManager& Character(int hp, content::CharacterRole role = content::CharacterRole::Target) {
        content::CharacterSpec sheet;
        sheet.name = "Target" + std::to_string(++made_);
        sheet.role = role;
        sheet.position = {2.0f * static_cast<float>(made_), 0, -20};
        sheet.hp = hp;
        engine::Node& body =
            content::CharacterFactory::Make(MakeNode("Level" + std::to_string(made_)), sheet);
        RunFrames(1);
        return *body.GetComponent<DamageManager>();
    }

    // Hands the hit straight to the part's HitZone without casting a ray, so aim and obstacles
    // play no role. The part must carry a HitZone. A missing part ends only this helper; the
    // calling test is marked failed but runs on.
    void Shoot(DamageManager& character, const std::string& part, int damage) {
        engine::Node* struck = FindPart(character.node(), part);
        ASSERT_NE(struck, nullptr) << part;
        engine::BulletHit hit;
        hit.origin = {0, 1.6f, 0};
        hit.point = struck->Position();
        hit.damage = damage;
        hit.hitForce = 10;
        struck->GetComponent<engine::HitZone>()->OnHit(hit);
    }

    engine::Text& Line() { return *manager->killingInfoText; }
    bool MarkerShown() { return feedback->marker->activeSelf(); }
    int FleshSounds() {
        int count = 0;
        // Counts only the flat, non-spatial plays, so a sound placed at the hit point does not add
        // to the number. The cast is unchecked: the current device must be a NullAudioDevice,
        // which keeps the list of what was played.
        for (const auto& played :
             static_cast<engine::NullAudioDevice&>(engine::AudioDevice::Current()).played()) {
            count += played.clip == "impact_flesh" && !played.spatial;
        }
        return count;
    }

    GameStateManager* manager = nullptr;
    content::ShotFeedback* feedback = nullptr;
    int made_ = 0;
};

TEST_F(ShotFeedbackTest, EachHitNamesThePartOrTheKill) {
    struct Case {
        const char* part;
        int hp, damage;
        const char* words;
    };
    const Case cases[] = {
        {"LegL", 500, 10, "Leg shot"},  {"ArmR", 500, 10, "Arm shot"}, {"Spine", 500, 10, "Body shot"},
        {"Hips", 500, 10, "Body shot"}, {"Spine", 100, 200, "Kill"},   {"Head", 100, 200, "Head shot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part + std::string(" ") + c.words);
        DamageManager& character = Character(c.hp);
        const int soundsBefore = FleshSounds();
        Shoot(character, c.part, c.damage);
        RunFrames(2);
        EXPECT_TRUE(MarkerShown());
        EXPECT_EQ(FleshSounds(), soundsBefore + 1) << "heard at the rifle, not only at the far hit point";
        EXPECT_TRUE(Line().node().activeSelf());
        EXPECT_EQ(Line().text(), c.words);
        EXPECT_EQ(Line().color, engine::ui::Theme::kAccent);
    }
}

// A hostage, a marked civilian or an officer struck is a mistake: his warning in the failure colour,
// never the kill's words or colour, even when the shot kills him.
TEST_F(ShotFeedbackTest, AProtectedCharacterHitIsWarnedOfNeverCelebrated) {
    struct Case {
        const char* part;
        int damage;
        const char* words;
    };
    const Case cases[] = {{"Head", 200, "Hostage hit!"},
                          {"LegL", 10, "Hostage hit!"},
                          {"Spine", 200, "Civilian hit!"},
                          {"ArmR", 10, "Officer hit!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.words) + " " + c.part);
        DamageManager& character = Character(100, content::CharacterRole::Hostage);
        character.node().AddComponent<ProtectedCharacter>().warning = c.words;
        Shoot(character, c.part, c.damage);
        RunFrames(2);
        EXPECT_TRUE(MarkerShown());
        EXPECT_EQ(Line().text(), c.words);
        EXPECT_EQ(Line().color, engine::ui::Theme::kDanger);
    }
    // The next ordinary hit is gold again.
    Shoot(Character(500), "LegL", 10);
    RunFrames(2);
    EXPECT_EQ(Line().text(), "Leg shot");
    EXPECT_EQ(Line().color, engine::ui::Theme::kAccent);
}

// A bullet that ends without striking anyone, into the air or the street, says so; one that struck
// someone on its way says only what it struck.
TEST_F(ShotFeedbackTest, AShotThatStrikesNobodySaysMiss) {
    engine::BulletShot shot;
    shot.origin = {0, 1.6f, 0};
    shot.velocity = {0, 0, -800};
    shot.range = 40.0f;
    engine::Ballistics::Get().Launch(shot);
    RunFor(0.2);
    EXPECT_TRUE(Line().node().activeSelf());
    EXPECT_EQ(Line().text(), "Miss");
    EXPECT_FALSE(MarkerShown()) << "the hit marker is for hits";

    DamageManager& character = Character(500);
    shot.origin = {2.0f * static_cast<float>(made_), 1.2f, -2};
    shot.range = 60.0f;
    engine::Ballistics::Get().Launch(shot);
    RunFor(0.2);
    EXPECT_EQ(Line().text(), "Body shot") << "a flight that struck him is no miss";
    EXPECT_LT(character.hp, 500);
}

// The checks fall at about 0.2, 0.6 and 2.8 seconds after the hit: the marker must vanish between
// the first two, the line between the last two.
TEST_F(ShotFeedbackTest, TheMarkerIsBriefAndTheLineClearsAfterItIsRead) {
    DamageManager& character = Character(500);
    Shoot(character, "Spine", 10);
    RunFor(0.2);
    EXPECT_TRUE(MarkerShown());
    RunFor(0.4);
    EXPECT_FALSE(MarkerShown());
    EXPECT_TRUE(Line().node().activeSelf());
    RunFor(2.2);
    EXPECT_FALSE(Line().node().activeSelf());
}

TEST_F(ShotFeedbackTest, ADeadCharacterShotAgainAnswersNothing) {
    DamageManager& character = Character(100);
    Shoot(character, "Spine", 200);
    RunFrames(1);
    // Counted after the killing shot, whose own sound is therefore included; the second shot must
    // add nothing.
    const int sounds = FleshSounds();
    Shoot(character, "Spine", 200);
    EXPECT_EQ(FleshSounds(), sounds);
}

TEST(ImpactPuff, SwellsAtOnceHangsPastTheBoltThenSettlesToNothing) {
    EXPECT_LT(content::ImpactPuff::SizeAt(0.0), 0.5f);
    EXPECT_FLOAT_EQ(content::ImpactPuff::SizeAt(content::ImpactPuff::kSwell), 1.0f);
    // The slowest rifle is ready again 1.6 s after it fired, and the bullet took some of that to get there.
    EXPECT_FLOAT_EQ(content::ImpactPuff::SizeAt(2.0), 1.0f) << "still whole when the next round is ready";
    EXPECT_GT(content::ImpactPuff::SizeAt(3.0), 0.3f);
    EXPECT_FLOAT_EQ(content::ImpactPuff::SizeAt(content::ImpactPuff::kSettle), 0.0f);
    EXPECT_FLOAT_EQ(content::ImpactPuff::SizeAt(5.0), 0.0f);
}

}  // namespace
