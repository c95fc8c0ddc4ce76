/*
 * Drives a MainMenu built from bare nodes and checks which screens it shows, what it pays and what
 * it asks of the device. SetUp installs a recording device and a silent audio device, then wires
 * the menu while its screen is hidden, so that Arrive is the moment it first becomes active. Tests
 * then call the menu's methods or press keys and run frames, and read the results from the stored
 * preferences, the visible texts and the recorders.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "content/menus/MenuWidgets.h"
#include "content/sounds/SoundBank.h"
#include "menus/CharacterSelection.h"
#include "menus/MainMenu.h"
#include "menus/TopBarScript.h"
#include "mission/InfoDialoge.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Device.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Text.h"
#include "profile/PlayerPrefsManager.h"
#include "support/EngineFixture.h"

namespace {

using Prefs = PlayerPrefsManager;

// A main menu with its top bar, information dialog and the two screens it
// switches to, as bare nodes; the menu screen is hidden until a test arrives.
class MainMenuTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        device = std::make_shared<engine::RecordingDevice>();
        engine::Device::Install(device);
        audio = std::make_shared<engine::NullAudioDevice>();
        engine::AudioDevice::Install(audio);
        // SetCash adds to the stored balance, so the tests' starting sum of 100 relies on the
        // profile being empty here.
        Prefs::SetCash(100);
        Prefs::SetPlayerName("Soldier");

        engine::Node& canvas = engine::ui::MakeCanvas(scene()).node();
        screen = &engine::ui::MakeNode(canvas, "MainMenu");
        // Hidden before the component is added, so the menu can't act on its arrival until all the
        // fields below are filled.
        screen->SetActive(false);
        menu = &screen->AddComponent<MainMenu>();
        menu->topBar = content::MakeTopBar(*screen);
        menu->levelSelection = engine::ui::MakeNode(canvas, "LevelSelection");
        menu->levelSelection->SetActive(false);
        menu->gearSelection = engine::ui::MakeNode(canvas, "GearSelection");
        menu->gearSelection->SetActive(false);
        menu->exitButton = engine::ui::MakeNode(*screen, "Exit");
        menu->exitButton->SetActive(false);
        menu->infoDialoge = content::MakeInfoDialog(canvas);
        auto& click = scene().CreateNode("Click").AddComponent<engine::AudioSource>();
        click.clip = content::SoundBank::Get().buttonClick;
        menu->buttonAudioSource = click;
        // A prefix: the menu appends an application id to it, while the two pages below are opened
        // as they stand.
        menu->storeDetailsAddress = "https://store.example/details?id=";
        menu->developerPage = "https://store.example/dev";
        menu->socialPage = "https://social.example/page";
    }
    // Counts as an arrival only from the hidden state, which is how each test calls it.
    void Arrive() { screen->SetActive(true); }
    // Reads the label and not the stored cash, so a test can tell whether the bar was refreshed
    // after a payment.
    std::string Cash() const { return menu->topBar->cashText->text(); }
    std::string Message() const { return menu->infoDialoge->infoText->text(); }
    // Counts plays by clip name, so it covers each click since SetUp made the audio device.
    int Clicks() const { return audio->CountOf(menu->buttonAudioSource->clip->name()); }

    std::shared_ptr<engine::RecordingDevice> device;
    std::shared_ptr<engine::NullAudioDevice> audio;
    engine::Node* screen = nullptr;
    MainMenu* menu = nullptr;
};

// A stored Next of 3 sends the first arrival on to mission selection and is reset to 0, so the
// second arrival stays on the menu. The gear screen is opened beforehand to show that the redirect
// closes it too.
TEST_F(MainMenuTest, ArrivalAfterAMissionOpensMissionSelectionOnce) {
    Prefs::SetNext(3);
    menu->gearSelection->SetActive(true);
    Arrive();
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_FALSE(menu->gearSelection->activeSelf());
    EXPECT_TRUE(menu->levelSelection->activeSelf());
    EXPECT_EQ(Prefs::GetNext(), 0);
    EXPECT_EQ(Prefs::GetEnergy(), 10);  // the top bar still refreshed

    menu->levelSelection->SetActive(false);
    Arrive();
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_TRUE(menu->exitButton->activeSelf());
}

TEST_F(MainMenuTest, BackKeyQuitsOnlyWhileTheMenuIsShown) {
    Prefs::SetNext(3);
    Arrive();  // on mission selection instead
    // The key is held across a frame because the menu looks for it while frames run; it is
    // released so that the next press is a new one.
    engine::TouchInput::Get().KeyDown("Escape");
    RunFrames(1);
    engine::TouchInput::Get().KeyUp("Escape");
    EXPECT_FALSE(device->quitRequested);

    Arrive();
    engine::TouchInput::Get().KeyDown("Escape");
    RunFrames(1);
    EXPECT_TRUE(device->quitRequested);
    // One click in all: the press made while the menu was hidden was silent as well as without
    // effect.
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(MainMenuTest, ADeviceThatCannotQuitShowsNoExitAndIgnoresTheBackKey) {
    for (bool canQuit : {true, false}) {
        SCOPED_TRACE(canQuit ? "desktop" : "browser");
        // The framework has already run SetUp once, so each pass tears that down and builds
        // afresh. The last TearDown is left to the framework.
        TearDown();
        SetUp();
        // Set after SetUp, which replaces the device, and before Arrive, which decides whether the
        // exit button shows.
        device->canQuit = canQuit;
        Arrive();
        EXPECT_EQ(menu->exitButton->activeSelf(), canQuit);
        engine::TouchInput::Get().KeyDown("Escape");
        RunFrames(1);
        engine::TouchInput::Get().KeyUp("Escape");
        EXPECT_EQ(device->quitRequested, canQuit);
        // Cleared so that the next check sees what Exit did and not what the back key left behind.
        // Where quitting works, the key and Exit click once each, which makes 2.
        device->quitRequested = false;
        menu->Exit();
        EXPECT_EQ(device->quitRequested, canQuit);
        EXPECT_EQ(Clicks(), canQuit ? 2 : 0);
    }
}

TEST_F(MainMenuTest, FreeCoinsWithoutAnAdvertManagerSaysNoVideo) {
    Arrive();
    menu->GetFreeCoins();
    EXPECT_EQ(Message(), "No video found! Try again later.");
    EXPECT_TRUE(menu->infoDialoge->infoDialogeMenu->activeSelf());
    EXPECT_EQ(Prefs::GetCash(), 100);
}

// Two rewards on the starting 100 make 300. No frame is run in between, so the label must be
// refreshed by the reward call itself.
TEST_F(MainMenuTest, EachRewardAddsAHundredShownAtOnce) {
    Arrive();
    menu->YesMainMenuReward();
    EXPECT_EQ(Message(), "You received 100 coins");
    menu->MainNetworkRewardPlayer();
    EXPECT_EQ(Prefs::GetCash(), 300);
    EXPECT_EQ(Cash(), "300");
}

TEST_F(MainMenuTest, LinksOpenTheirConfiguredAddresses) {
    menu->RateUs();
    menu->Promotion("com.example.other");
    menu->MoreGames();
    menu->OpenSocialPage();
    menu->OpenURL("https://example.com/x");
    const std::vector<std::string> expected = {"https://store.example/details?id=com.sniper.mission",
                                               "https://store.example/details?id=com.example.other",
                                               "https://store.example/dev", "https://social.example/page",
                                               "https://example.com/x"};
    // Vector equality also checks the order and that no call opened a second page.
    EXPECT_EQ(device->openedUrls, expected);
    EXPECT_EQ(Clicks(), 5);
}

// With the prefix empty, RateUs must not fall back to opening the bare application id.
TEST_F(MainMenuTest, UnconfiguredLinksOpenNothing) {
    menu->storeDetailsAddress.clear();
    menu->socialPage.clear();
    menu->RateUs();
    menu->OpenSocialPage();
    EXPECT_TRUE(device->openedUrls.empty());
}

TEST_F(MainMenuTest, ShopHidesTheMenuAndToggleTwiceRestores) {
    // The shop component must be on the gear screen for the menu to record itself there as the
    // screen to return to.
    auto& shop = menu->gearSelection->AddComponent<CharacterSelection>();
    Arrive();
    menu->CharacterSelection();
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_TRUE(menu->gearSelection->activeSelf());
    EXPECT_EQ(shop.previousScreen.get(), screen);

    engine::Ref<engine::Node> target = menu->levelSelection;
    menu->ToggleObject(target);
    EXPECT_TRUE(target->activeSelf());
    menu->ToggleObject(target);
    EXPECT_FALSE(target->activeSelf());
}

TEST_F(MainMenuTest, RewardRaisedWhileAwayIsGrantedOnceWhenTheMenuRuns) {
    scene().CreateNode("Ads").AddComponent<AdsManager>();
    RunFrames(1);
    ASSERT_TRUE(AdsManager::instance);
    // Raised by hand while the menu is hidden. Three frames then pass without payment, since a
    // hidden menu doesn't poll the flag.
    AdsManager::instance->mainMenuReward = true;
    RunFrames(3);
    EXPECT_EQ(Prefs::GetCash(), 100);

    Arrive();
    // Three frames for one reward: if the flag weren't lowered on payment, the cash would climb
    // past 200.
    RunFrames(3);
    EXPECT_EQ(Prefs::GetCash(), 200);
    EXPECT_FALSE(AdsManager::instance->mainMenuReward);
    EXPECT_EQ(Cash(), "200");
}

}  // namespace
