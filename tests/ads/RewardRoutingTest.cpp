/*
 * Sends rewarded video requests from screens through AdsManager to fake networks and checks the
 * cash, the dialog message and the log. A result of the video network reaches the screen through a
 * callback when the test ends the show, while a reward of the main network only raises a flag that
 * an active screen consumes in its own frame. The tests therefore run frames before they expect a
 * main network grant. The screens share one dialog, whose text is the message the tests read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/AdsConfig.h"
#include "ads/AdsManager.h"
#include "menus/CharacterSelection.h"
#include "menus/LevelSelect.h"
#include "menus/MainMenu.h"
#include "mission/GameStateManager.h"
#include "mission/InfoDialoge.h"
#include "platform/adnetworks/FakeAdNetworks.h"
#include "platform/ui/Text.h"
#include "profile/PlayerPrefsManager.h"
#include "support/EngineFixture.h"

namespace {

// A rewarded request from a screen: VideoAdNetwork first, MainAdNetwork second,
// and the grant arriving through the result handler or through the reward flag.
class RewardRoutingTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto& networks = engine::Service<engine::AdNetworks>();
        // The service takes ownership of the fake and the fixture keeps only its address, so main_
        // and video_ are usable only while the service holds these networks.
        main_ = &networks.InstallMain(std::make_unique<engine::FakeMainAdNetwork>());
        networks.InstallAlt(std::make_unique<engine::FakeAltAdNetwork>());
        video_ = &networks.InstallVideo(std::make_unique<engine::FakeVideoAdNetwork>());
        // The node starts inactive so that the shipped settings are already in the component when
        // SetActive(true) brings it to life below.
        engine::Node& adsNode = MakeNode("AdsManager", false);
        ads_ = &adsNode.AddComponent<AdsManager>();
        AdsConfig::Load(AdsConfig::ShippedPath()).ApplyTo(*ads_);
        adsNode.SetActive(true);

        engine::Node& dialogNode = MakeNode("InfoDialoge");
        dialog_ = &dialogNode.AddComponent<InfoDialoge>();
        dialog_->infoText = dialogNode.AddComponent<engine::Text>();
        RunFrames(1);
    }

    // With `active` false the menu exists but gets no frames, which is how a reward can be raised
    // while it is away. An active menu gets its dialog only after it was added to a live node, so
    // the tests run one frame before they use it.
    MainMenu& MakeMenu(bool active = true) {
        engine::Node& node = MakeNode("MainMenu", active);
        MainMenu& menu = node.AddComponent<MainMenu>();
        menu.infoDialoge = dialog_;
        return menu;
    }

    std::string Message() const { return dialog_->infoText->text(); }

    engine::FakeMainAdNetwork* main_ = nullptr;
    engine::FakeVideoAdNetwork* video_ = nullptr;
    AdsManager* ads_ = nullptr;
    InfoDialoge* dialog_ = nullptr;
};

TEST_F(RewardRoutingTest, WithVideoNetworkReadyTheMenuGrantsOncePerFinishedVideoAndNeverUsesTheMainNetwork) {
    MainMenu& menu = MakeMenu();
    RunFrames(1);
    // The main network has a video loaded too, so the zero shows at the end prove that the video
    // network is preferred, not that the other one had nothing to offer.
    main_->video.FinishLoad();
    video_->SetReady({"", "rewardedVideo"});
    const int cash = PlayerPrefsManager::GetCash();

    menu.GetFreeCoins();
    ASSERT_EQ(video_->shows.size(), 1u);
    EXPECT_EQ(video_->shows[0].placementId, "rewardedVideo");
    video_->End(engine::ShowResult::Finished);
    // A second frame gives a doubled grant the chance to show: the cash must rise by 100, not 200.
    RunFrames(2);
    EXPECT_EQ(PlayerPrefsManager::GetCash(), cash + 100);
    EXPECT_EQ(Message(), "You received 100 coins");
    EXPECT_TRUE(engine::Log::Contains("Main Menu Handler"));

    for (engine::ShowResult result : {engine::ShowResult::Skipped, engine::ShowResult::Failed}) {
        // Emptying the text first makes sure the message read below comes from this round and not
        // from the one before.
        dialog_->infoText->SetText("");
        menu.GetFreeCoins();
        video_->End(result);
        RunFrames(1);
        EXPECT_EQ(PlayerPrefsManager::GetCash(), cash + 100);
        EXPECT_EQ(Message(), "No video found! Try again later.");
    }
    EXPECT_EQ(main_->video.shows, 0);
}

TEST_F(RewardRoutingTest, MainNetworkRewardArrivesThroughTheFlagOnTheNextFrameAndTwoEventsGrantOnce) {
    MainMenu& menu = MakeMenu();
    RunFrames(1);
    // Only the main network is given a video, so the request falls through to it.
    main_->video.FinishLoad();
    const int cash = PlayerPrefsManager::GetCash();

    menu.GetFreeCoins();
    EXPECT_EQ(main_->video.shows, 1);
    EXPECT_EQ(ads_->mainRewardPurpose, RewardPurpose::MainMenu);
    // Both events arrive before a frame runs and raise the same boolean, so the menu sees one
    // pending reward and pays 100 once.
    main_->video.Reward();
    main_->video.Reward();
    EXPECT_EQ(PlayerPrefsManager::GetCash(), cash)
        << "the grant runs in the screen's frame, not in the event";
    RunFrames(1);
    EXPECT_EQ(PlayerPrefsManager::GetCash(), cash + 100);
    EXPECT_FALSE(ads_->mainMenuReward);
    // More frames would pay again if the menu left the flag raised after granting.
    RunFrames(3);
    EXPECT_EQ(PlayerPrefsManager::GetCash(), cash + 100);

    // Closed before the reward point: nothing, and no message.
    main_->video.FinishLoad();
    // With the text emptied here, finding it still empty after the close proves that no message
    // was written.
    dialog_->infoText->SetText("");
    menu.GetFreeCoins();
    main_->video.Close();
    RunFrames(2);
    EXPECT_EQ(PlayerPrefsManager::GetCash(), cash + 100);
    EXPECT_EQ(Message(), "");

    // Neither network has a video.
    menu.GetFreeCoins();
    // The last loaded video was used up by the show that was closed, so this request finds nothing
    // to play and says so at once, without a frame.
    EXPECT_EQ(Message(), "No video found! Try again later.");
}

TEST_F(RewardRoutingTest, AMenuRewardRaisedWhileTheMenuIsAwayIsGrantedWhenItIsNextActive) {
    MainMenu& menu = MakeMenu(false);
    const int cash = PlayerPrefsManager::GetCash();
    main_->video.FinishLoad();
    // The request goes to the manager directly because the menu is inactive; its purpose decides
    // which flag the reward raises.
    ads_->ShowMainRewardBasedVideo(RewardPurpose::MainMenu);
    main_->video.Reward();
    // No active menu consumes the flag during these frames, so the reward waits instead of being
    // lost as a callback without a receiver would be.
    RunFrames(5);
    EXPECT_TRUE(ads_->mainMenuReward);
    EXPECT_EQ(PlayerPrefsManager::GetCash(), cash);

    menu.node().SetActive(true);
    RunFrames(1);
    EXPECT_EQ(PlayerPrefsManager::GetCash(), cash + 100);
    EXPECT_FALSE(ads_->mainMenuReward);
}

TEST_F(RewardRoutingTest, EachMenuHandlerReachesTheActiveScreenOfItsKindOrDropsTheResult) {
    struct Case {
        std::string screen;
        std::function<void(engine::Node&)> make;
        // A pointer to a member function fits here because std::function calls it on its first
        // argument, the AdsManager.
        std::function<void(AdsManager&, engine::ShowResult)> handler;
        std::string log;
    };
    const std::vector<Case> cases = {
        {"MainMenu", [&](engine::Node& n) { n.AddComponent<MainMenu>().infoDialoge = dialog_; },
         &AdsManager::AdCallbackhandlerForMainMenu, "Main Menu Handler"},
        {"LevelSelect", [&](engine::Node& n) { n.AddComponent<LevelSelect>().infoDialoge = dialog_; },
         &AdsManager::AdCallbackhandlerForLevelSelection, "Level Selection Handler"},
        {"CharacterSelection",
         [&](engine::Node& n) { n.AddComponent<CharacterSelection>().infoDialoge = dialog_; },
         &AdsManager::AdCallbackhandlerForCharacterSelectCoins, "Character Select Handler"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const int cash = PlayerPrefsManager::GetCash();
        // The screen of this case does not exist yet, so a finished result pays nobody. It is not
        // kept for later either: the check after the screen appears expects 100, not 200.
        c.handler(*ads_, engine::ShowResult::Finished);  // no such screen: dropped
        EXPECT_EQ(PlayerPrefsManager::GetCash(), cash);

        // The node stays inactive until `make` has added the screen and set its dialog, so the
        // screen never runs a frame without one.
        engine::Node& node = MakeNode(c.screen, false);
        c.make(node);
        node.SetActive(true);
        RunFrames(1);
        c.handler(*ads_, engine::ShowResult::Finished);
        EXPECT_EQ(PlayerPrefsManager::GetCash(), cash + 100);
        EXPECT_EQ(Message(), "You received 100 coins");
        EXPECT_TRUE(engine::Log::Contains(c.log));
        // A skipped result reaches the same screen but only changes the message; the cash keeps
        // the 100 from the finished one.
        c.handler(*ads_, engine::ShowResult::Skipped);
        EXPECT_EQ(PlayerPrefsManager::GetCash(), cash + 100);
        EXPECT_EQ(Message(), "No video found! Try again later.");
        // Removing the screen and running a frame lets the next case begin without it; cash is
        // read again at the top of each round for the same reason.
        engine::Destroy(node);
        RunFrames(1);
    }
}

TEST_F(RewardRoutingTest, DoubleRewardVideoSkippedLeavesTheCashAndFinishedCreditsItAgain) {
    engine::Node& node = MakeNode("GameStateManager");
    GameStateManager& manager = node.AddComponent<GameStateManager>();
    manager.infoDialoge = dialog_;
    // The video pays the level's cash once more, so a finished show must add exactly these 300.
    manager.levelCash = 300;
    RunFrames(1);
    video_->SetReady({"", "rewardedVideo"});
    const int cash = PlayerPrefsManager::GetCash();

    manager.DoubleRewardVideo();
    // A fatal check, because ending a show that never started would make the rest of the test
    // meaningless.
    ASSERT_EQ(video_->shows.size(), 1u);
    video_->End(engine::ShowResult::Skipped);
    EXPECT_EQ(Message(), "No video found! Try again later.");
    // No frame runs between ending the show and these checks: on the video network's path the
    // result is handled inside End.
    EXPECT_EQ(PlayerPrefsManager::GetCash(), cash);

    manager.DoubleRewardVideo();
    video_->End(engine::ShowResult::Finished);
    EXPECT_EQ(PlayerPrefsManager::GetCash(), cash + 300);
    EXPECT_EQ(Message(), "Doubled the reward");
}

TEST_F(RewardRoutingTest, SkipLevelVideoFinishedSkipsAndLogs) {
    engine::Node& node = MakeNode("GameStateManager");
    GameStateManager& manager = node.AddComponent<GameStateManager>();
    manager.infoDialoge = dialog_;
    RunFrames(1);
    video_->SetReady({"", "rewardedVideo"});
    manager.SkipLevelWatchVideo();
    ASSERT_EQ(video_->shows.size(), 1u);
    // The failed show has to come first. Log::Contains searches what has been logged so far, so
    // after a finished show the handler's line would be there and its absence could no longer be
    // checked.
    video_->End(engine::ShowResult::Failed);
    EXPECT_EQ(Message(), "No video found! Try again later.");
    EXPECT_FALSE(engine::Log::Contains("Skip Level Handler"));
    manager.SkipLevelWatchVideo();
    video_->End(engine::ShowResult::Finished);
    EXPECT_TRUE(engine::Log::Contains("Skip Level Handler"));
    EXPECT_EQ(Message(), "Level Completed !");
}

}  // namespace
