#include <memory>

#include <gtest/gtest.h>

#include "AimingFixture.h"
#include "combat/DamageManager.h"
#include "platform/core/Device.h"

namespace {

// The phone buzzes once a shot that leaves the rifle and once a hit on someone alive, and never
// while the sound effects are off.
class HapticsTest : public aiming_test::AimingFixture {
  protected:
    void SetUp() override {
        AimingFixture::SetUp();
        device = std::make_shared<engine::RecordingDevice>();
        engine::Device::Install(device);
    }
    // A held trigger for two seconds, then a hit on a bystander, a second one that kills him and
    // one on the body: the buzzes it gave.
    int BuzzesOfAShortFight() {
        Build(0);
        device->vibrations = 0;
        touch().PressButton("Fire1");
        RunFor(2.0);
        touch().ReleaseButton("Fire1");
        RunFrames(1);
        engine::Node& man = MakeNode("Bystander");
        DamageManager& health = man.AddComponent<DamageManager>();
        engine::Node& spine = man.CreateChild("Spine");
        health.ApplyDamage(60, {0, 0, -1}, &spine, 10.0f, 1);
        health.ApplyDamage(60, {0, 0, -1}, &spine, 10.0f, 1);
        health.ApplyDamage(60, {0, 0, -1}, &spine, 10.0f, 1);  // already down: no hit
        return device->vibrations;
    }
    std::shared_ptr<engine::RecordingDevice> device;
};

TEST_F(HapticsTest, EachShotAndEachHitBuzzesOnceWithTheSoundOn) {
    PlayerPrefsManager::SetAmbientSound(PlayerPrefsManager::Yes);
    const int buzzes = BuzzesOfAShortFight();
    const int shots = rifle().shotsFired();
    ASSERT_GT(shots, 1);
    EXPECT_EQ(buzzes, shots + 2) << "not one a frame while the trigger is held, nor on the dead";
}

TEST_F(HapticsTest, TheSoundSwitchSilencesThePhoneToo) {
    PlayerPrefsManager::SetAmbientSound(0);
    EXPECT_EQ(BuzzesOfAShortFight(), 0);
    EXPECT_GT(rifle().shotsFired(), 1);
}

}  // namespace
