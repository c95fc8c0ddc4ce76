/*
 * Checks small UI components on real nodes: a dialog that closes other objects with itself, a ring
 * that drains and raises an event, and helpers that show or hide nodes with a click sound. Each
 * test wires its component's references by hand, runs one frame so that it starts, then calls it
 * and reads node activity, fill amount or sound counts. Time matters only for the ring, which is
 * driven through RunFor and the game clock's speed.
 */
#include <gtest/gtest.h>

#include "mission/HideGameobject.h"
#include "mission/InfoDialoge.h"
#include "mission/LeveFailWaitRadial.h"
#include "mission/OnOffManager.h"
#include "mission/PlayerUIManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/GameClock.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

class UiUtilitiesTest : public testing_support::EngineFixture {};

TEST_F(UiUtilitiesTest, InfoDialogeClosesEveryListedObjectAndEmptiesTheCallersList) {
    engine::Node& root = MakeNode("Dialog");
    auto& dialog = root.AddComponent<InfoDialoge>();
    dialog.infoDialogeMenu = root.CreateChild("Panel");
    dialog.infoText = dialog.infoDialogeMenu->CreateChild("Message").AddComponent<engine::Text>();
    dialog.infoDialogeMenu->SetActive(false);
    engine::Node& a = MakeNode("A");
    engine::Node& b = MakeNode("B");
    engine::Node& single = MakeNode("Single");
    RunFrames(1);

    // The list is shared with the dialog, so the test's own pointer can show that HideDialoges
    // emptied it.
    auto list = std::make_shared<std::vector<engine::Ref<engine::Node>>>(
        std::vector<engine::Ref<engine::Node>>{a, b});
    dialog.ShowInformation("Level Completed !", list);
    EXPECT_TRUE(dialog.infoDialogeMenu->activeSelf());
    EXPECT_EQ(dialog.infoText->text(), "Level Completed !");
    dialog.HideDialoges();
    EXPECT_FALSE(dialog.infoDialogeMenu->activeSelf());
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    EXPECT_TRUE(list->empty());

    dialog.ShowInformation("Video Failed to load", single);
    dialog.HideDialoges();
    EXPECT_FALSE(single.activeSelf());
    EXPECT_FALSE(dialog.extraDialogeToHide);
    // Made active again so that a reference kept from the previous dialog would show up by hiding
    // it.
    single.SetActive(true);
    dialog.ShowInformation("again");
    dialog.HideDialoges();
    EXPECT_TRUE(single.activeSelf()) << "an object closed once is not closed again by later dialogs";
}

TEST_F(UiUtilitiesTest, RadialDrainsInFiveSecondsRaisesOnceAndRefillsWhenReEnabled) {
    engine::Node& ring = MakeNode("Ring");
    auto& radial = ring.AddComponent<LeveFailWaitRadial>();
    radial.radial = ring.CreateChild("Fill").AddComponent<engine::Image>();
    int raised = 0;
    LeveFailWaitRadial::Radial.Subscribe([&] { ++raised; });
    RunFrames(1);
    // 4.9 s stops just short of the five-second drain and the next 0.2 s crosses it. The further
    // second proves that an empty ring does not raise the event again.
    RunFor(4.9);
    EXPECT_GT(radial.radial->fillAmount(), 0.0f);
    EXPECT_EQ(raised, 0);
    RunFor(0.2);
    EXPECT_EQ(radial.radial->fillAmount(), 0.0f);
    RunFor(1.0);
    EXPECT_EQ(raised, 1);

    ring.SetActive(false);
    ring.SetActive(true);
    // Read before any frame runs, so the refill has to happen during activation.
    EXPECT_EQ(radial.radial->fillAmount(), 1.0f);
    RunFor(5.2);
    EXPECT_EQ(raised, 2);
}

TEST_F(UiUtilitiesTest, RadialBarelyMovesWhileTheClockIsAlmostStoppedAndStopHidesIt) {
    engine::Node& ring = MakeNode("Ring");
    auto& radial = ring.AddComponent<LeveFailWaitRadial>();
    radial.radial = ring.CreateChild("Fill").AddComponent<engine::Image>();
    RunFrames(1);
    const float before = radial.radial->fillAmount();
    engine::GameClock::speed = 1e-7;
    // Ten seconds at speed 1e-7 is 1e-6 s of game time, which drains about 2e-7 of the ring, well
    // under the tolerance. The comparison uses the value after the first frame because the ring
    // has already begun to drain.
    RunFor(10.0);
    EXPECT_NEAR(radial.radial->fillAmount(), before, 1e-5f);
    radial.Stop();
    EXPECT_FALSE(radial.radial->node().activeSelf());
    EXPECT_EQ(radial.radial->fillAmount(), 1.0f);
}

TEST_F(UiUtilitiesTest, ButtonHelpersShowHideWithTheClickAndRegistryRegisters) {
    engine::Node& root = MakeNode("Buttons");
    auto& buttons = root.AddComponent<OnOffManager>();
    auto& click = root.CreateChild("Click").AddComponent<engine::AudioSource>();
    click.clip = engine::AudioClip::FromFloat("click", std::vector<float>(10, 0.1f));
    buttons.buttonAudioSource = click;
    buttons.offer = MakeNode("Offer");
    engine::Node& panel = MakeNode("Panel");
    auto& hide = panel.AddComponent<HideGameobject>();
    auto& registry = MakeNode("PlayerUI").AddComponent<PlayerUIManager>();
    RunFrames(1);
    EXPECT_EQ(PlayerUIManager::instance.get(), &registry);

    auto& device = static_cast<engine::NullAudioDevice&>(engine::AudioDevice::Current());
    buttons.SetFasle(panel);
    EXPECT_FALSE(panel.activeSelf());
    buttons.SetActive(panel);
    EXPECT_TRUE(panel.activeSelf());
    // One click comes from SetFasle and one from SetActive. HideOffer is silent, so the count
    // below stays at two.
    EXPECT_EQ(device.CountOf("click"), 2);
    buttons.HideOffer();
    EXPECT_FALSE(buttons.offer->activeSelf());
    EXPECT_EQ(device.CountOf("click"), 2);
    hide.HideThis();
    EXPECT_FALSE(panel.activeSelf());
}

}  // namespace
