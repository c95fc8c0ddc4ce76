/*
 * Tests mission selection, the rifle shop, the rifle table and the preview camera on small
 * hand-built screens. Each fixture wires its component on a hidden node and then activates it,
 * because these screens read the stored progress when they open; a test that changes a preference
 * therefore often closes and reopens the screen. The two screens that give free coins share one
 * templated check, which runs them against fake advert networks. Results are read from node
 * visibility, texts, pictures and the player's preferences.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdsConfig.h"
#include "ads/AdsManager.h"
#include "menus/CharacterSelection.h"
#include "menus/DragMouseOrbit.h"
#include "menus/LevelObjective.h"
#include "menus/LevelReseter.h"
#include "menus/LevelSelect.h"
#include "menus/RifleStats.h"
#include "platform/adnetworks/FakeAdNetworks.h"
#include "platform/gameservices/FakeGameServices.h"
#include "platform/gameservices/LocalGameServices.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/GameData.h"
#include "profile/PlayerPrefsManager.h"
#include "services/PlayServices.h"
#include "support/EngineFixture.h"

namespace {

using engine::Node;
using engine::Ref;

// The lists run in parallel, one entry for each mission, indexed from 0. Index 2 gives "Objective
// 3", 300 cash and 30 experience. The energy cost rises every four missions: indexes 0 to 3 cost
// 1, 4 to 7 cost 2 and 8 to 11 cost 3.
std::shared_ptr<const GameData> TwelveMissions() {
    auto data = std::make_shared<GameData>();
    for (int i = 0; i < 12; ++i) {
        data->levelObjectives.push_back("Objective " + std::to_string(i + 1));
        data->levelHints.push_back("Hint");
        data->levelCash.push_back(100 * (i + 1));
        data->levelExperience.push_back(10 * (i + 1));
        data->energyCostOfLevel.push_back(1 + i / 4);
    }
    // Indexed by rifle. The shop tests rely on these sums: rifle 1 costs 1500 and rifle 2 costs
    // 4000.
    data->gunPrice = {0, 1500, 4000};
    return data;
}

// An advert manager over fake networks, configured from the shipped file, past its first frame.
struct FakeAds {
    // None of these pointers owns anything: the networks belong to the AdNetworks service and the
    // manager to its node, so they are good only while those live.
    engine::FakeMainAdNetwork* main = nullptr;
    engine::FakeVideoAdNetwork* video = nullptr;
    AdsManager* manager = nullptr;
};
FakeAds StartFakeAds(Node& parent) {
    FakeAds ads;
    auto& networks = engine::Service<engine::AdNetworks>();
    ads.main = &networks.InstallMain(std::make_unique<engine::FakeMainAdNetwork>());
    networks.InstallAlt(std::make_unique<engine::FakeAltAdNetwork>());
    ads.video = &networks.InstallVideo(std::make_unique<engine::FakeVideoAdNetwork>());
    Node& node = parent.CreateChild("AdsManager");
    // The manager stays asleep until the shipped settings are applied, and the networks are
    // installed before that, so it finds both when it wakes.
    node.SetActive(false);
    ads.manager = &node.AddComponent<AdsManager>();
    AdsConfig::Load(AdsConfig::ShippedPath()).ApplyTo(*ads.manager);
    node.SetActive(true);
    return ads;
}

// Free coins through each network pay 100 to the screen that asked: VideoAdNetwork calls the
// screen back, MainAdNetwork raises the screen's own flag (purpose code), which the screen polls.
template <class Screen>
void ExpectFreeCoinsPaidToScreen(Screen& screen, bool AdsManager::*ownFlag,
                                 const std::function<void()>& runFrame) {
    // The manager hangs under the screen's own node, so the screen has to be active for it to run.
    FakeAds ads = StartFakeAds(screen.node());
    runFrame();
    // Payments are measured against this figure because the calling fixtures need not start with
    // the same cash.
    const int before = PlayerPrefsManager::GetCash();

    ads.video->SetReady({"", "rewardedVideo"});
    screen.GetFreeCoins();
    ASSERT_EQ(ads.video->shows.size(), 1u);
    // The cash is checked with no frame run in between, so this network's payment must arrive
    // inside the call to End.
    ads.video->End(engine::ShowResult::Finished);
    EXPECT_EQ(PlayerPrefsManager::GetCash(), before + 100);

    // With nothing ready here and the other network's video loaded, the second request has to go
    // to the main network.
    ads.video->SetReady({});
    ads.main->video.FinishLoad();
    screen.GetFreeCoins();
    ASSERT_EQ(ads.main->video.shows, 1);
    ads.main->video.Reward();
    // Lists the reward flags as member pointers so that one loop can compare them all. A flag left
    // out of this list would go unchecked.
    bool AdsManager::*flags[] = {&AdsManager::mainMenuReward,
                                 &AdsManager::levelSelectionReward,
                                 &AdsManager::characterSelectionReward,
                                 &AdsManager::gunSelectionReward,
                                 &AdsManager::gameplayNativeReward,
                                 &AdsManager::doubleReward,
                                 &AdsManager::skipLevel};
    for (bool AdsManager::*flag : flags) {
        EXPECT_EQ(ads.manager->*flag, flag == ownFlag) << "only the asking screen's flag is raised";
    }
    // The first network paid at once; this reward waits for a frame, in which the screen sees its
    // flag, lowers it and pays. That makes 200 over the starting sum.
    runFrame();
    EXPECT_FALSE(ads.manager->*ownFlag);
    EXPECT_EQ(PlayerPrefsManager::GetCash(), before + 200);
}

// Mission selection with twelve missions on three pages and a briefing panel.
class LevelSelectTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefsManager::SetSMap(1);
        PlayerPrefsManager::SetLevelsOfStory_One(1);
        // Created inactive, so LevelSelect doesn't open before its pages, cards and briefing are
        // in place.
        screen = &MakeNode("LevelSelection", false);
        select = &screen->AddComponent<LevelSelect>();
        select->gameData = TwelveMissions();
        select->selectedImg = "Selected";
        select->defaultImg = "Default";
        for (int p = 0; p < 3; ++p) {
            Node& page = screen->CreateChild("Page" + std::to_string(p + 1));
            select->levelsPage.push_back(Ref<Node>(page));
            // Five cards to a page until the missions run out. On the third page slot 0 is index
            // 10, slot 1 is index 11, and slot 2 would be 12, which ends the loop, so the pages
            // hold 5, 5 and 2.
            for (int slot = 0; slot < 5 && p * 5 + slot < 12; ++slot) {
                Node& card = page.CreateChild("Mission" + std::to_string(p * 5 + slot + 1));
                card.AddComponent<engine::Image>();
                card.AddComponent<engine::Button>();
                // The order of the two children matters: the tests read the label as child 0 and
                // the lock as child 1.
                card.CreateChild("Text").AddComponent<engine::Text>();
                card.CreateChild("Lock");
                select->levelsOfStoryOne.push_back(Ref<Node>(card));
            }
        }
        Node& briefing = screen->CreateChild("Briefing");
        objective = &briefing.AddComponent<LevelObjective>();
        // Both components share one GameData, so the briefing and the cards can't disagree about a
        // mission.
        objective->gameData = select->gameData;
        objective->missionCounterText = briefing.CreateChild("No").AddComponent<engine::Text>();
        objective->levelCashText = briefing.CreateChild("Cash").AddComponent<engine::Text>();
        select->lvlObjective = objective;
        select->loadingText = screen->CreateChild("Percent").AddComponent<engine::Text>();
        select->loadingRadial = screen->CreateChild("Ring").AddComponent<engine::Image>();
    }

    // Hiding first makes this a real opening even when the screen is already up, so the page is
    // drawn again from the current preferences.
    void Show() {
        screen->SetActive(false);
        screen->SetActive(true);
        RunFrames(1);
    }
    // Gives the index of the first active page, from 0, or -1 when none is active.
    int ShownPage() const {
        for (int p = 0; p < 3; ++p) {
            if (select->levelsPage[p]->activeSelf()) {
                return p;
            }
        }
        return -1;
    }
    std::string Briefed() const { return objective->missionCounterText->text(); }
    std::string Picture(int index) const {
        return select->levelsOfStoryOne[index]->GetComponent<engine::Image>()->sprite();
    }

    Node* screen = nullptr;
    LevelSelect* select = nullptr;
    LevelObjective* objective = nullptr;
};

// The expected index is the unlocked count, held to 12, less 1, and the page is that index divided
// by 5. For 6 this gives index 5 on page 1; for 13 and 40 it gives index 11 on page 2, as for 12.
TEST_F(LevelSelectTest, ThePageAndTheSelectionFollowTheUnlockedCount) {
    struct Case {
        int unlocked;
        int page;
        std::string briefed;
        int highlighted;
    };
    // Past the last mission (the story won) the last one is selected and briefed, and the page is the last.
    for (const Case& c : {Case{1, 0, "Mission No. 1", 0}, Case{5, 0, "Mission No. 5", 4},
                          Case{6, 1, "Mission No. 6", 5}, Case{12, 2, "Mission No. 12", 11},
                          Case{13, 2, "Mission No. 12", 11}, Case{40, 2, "Mission No. 12", 11}}) {
        PlayerPrefsManager::SetLevelsOfStory_One(c.unlocked);
        Show();
        EXPECT_EQ(ShownPage(), c.page) << c.unlocked;
        EXPECT_EQ(Briefed(), c.briefed) << c.unlocked;
        EXPECT_EQ(Picture(c.highlighted), "Selected") << c.unlocked;
        // The playable index must agree with the highlight, or the player would start another
        // mission than the one shown as selected.
        EXPECT_EQ(select->PlayableIndex(select->levelCounter), c.highlighted) << c.unlocked;
    }
}

// With three unlocked, indexes 0 to 2 are open and 3 to 11 are locked. The labels count from 1.
// Mission 3 is selected, so the briefing offers 100 * 3 = 300.
TEST_F(LevelSelectTest, LocksAndLabelsFollowTheProgress) {
    PlayerPrefsManager::SetLevelsOfStory_One(3);
    Show();
    for (int i = 0; i < 12; ++i) {
        Node& card = *select->levelsOfStoryOne[i];
        EXPECT_EQ(card.Child(0)->GetComponent<engine::Text>()->text(), std::to_string(i + 1));
        EXPECT_EQ(card.Child(1)->activeSelf(), i >= 3) << i;
        EXPECT_EQ(card.GetComponent<engine::Button>()->interactable(), i < 3) << i;
    }
    EXPECT_EQ(objective->levelCashText->text(), "Reward 300");
}

// One step back from page 0 stays there. Three steps on from 0 go to 1, to 2 and then stay at 2,
// while the briefing still shows the mission selected on opening.
TEST_F(LevelSelectTest, PagesNeverWrapAndNeverChangeTheSelection) {
    Show();
    select->PreviousButton();
    EXPECT_EQ(ShownPage(), 0);
    select->NextButton();
    select->NextButton();
    select->NextButton();
    EXPECT_EQ(ShownPage(), 2);
    EXPECT_EQ(Briefed(), "Mission No. 1");
}

// In story 2 the briefing stays empty and LoadLevel moves only the highlight, leaving levelCounter
// at 4. PlayLevel then stores that 4 as it is, whereas in story 1 it stores the index, one less
// than the count.
TEST_F(LevelSelectTest, AnotherStoryOnlyMovesTheHighlightAndPlaysTheCountItself) {
    PlayerPrefsManager::SetLevelsOfStory_One(4);
    PlayerPrefsManager::SetSMap(2);
    Show();
    EXPECT_EQ(Briefed(), "");
    EXPECT_EQ(Picture(3), "Selected");
    select->LoadLevel(1);
    EXPECT_EQ(Picture(1), "Selected");
    EXPECT_EQ(select->levelCounter, 4);
    // The scene needs no content, but the name has to be registered for PlayLevel to load it.
    engine_->RegisterScene("StoryOne_Levels", [](engine::SceneSteps&) {});
    select->PlayLevel();
    EXPECT_EQ(PlayerPrefsManager::GetCurrentLevelOfStoryOne(), 4);
}

TEST_F(LevelSelectTest, TheLoadingLabelClimbsToAHundredAndNeverPast) {
    engine_->RegisterScene("StoryOne_Levels", [](engine::SceneSteps& steps) {
        // Nine separate steps give the load some length, so that the label has values to pass
        // through on its way to 100.
        for (int i = 0; i < 9; ++i) {
            steps.Add([](engine::Scene& scene) { scene.CreateNode("Part"); });
        }
    });
    PlayerPrefsManager::SetLevelsOfStory_One(2);
    Show();
    select->PlayLevel();
    // Two missions are unlocked, so the second is played, stored as index 1.
    EXPECT_EQ(PlayerPrefsManager::GetCurrentLevelOfStoryOne(), 1);
    Ref<engine::Text> label = select->loadingText;
    std::vector<int> shown;
    // The reference turns false when the menu scene, and the label with it, is destroyed, so the
    // loop ends once the mission has taken over.
    while (label) {
        const std::string text = label->text();
        // The label can be empty before the first figure is set. After that std::stoi reads the
        // digits and stops at the percent sign, so "40%" gives 40.
        if (!text.empty()) {
            ASSERT_EQ(text.back(), '%');
            shown.push_back(std::stoi(text));
        }
        RunFrames(1);
        // Bounds the loop: a load stuck at one figure would otherwise keep adding that figure
        // forever.
        ASSERT_LT(shown.size(), 40u) << "the load never finished";
    }
    EXPECT_EQ(engine::ActiveSceneName(), "StoryOne_Levels");
    ASSERT_FALSE(shown.empty());
    // Equal neighbours are allowed, since the figure may stand still for a frame, but a fall is
    // not.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.back(), 100) << "the ring is seen full before the mission replaces the menu";
}

TEST_F(LevelSelectTest, FreeCoinsArePaidThroughEitherNetworkToThisScreen) {
    Show();
    // The shared check is a free function, so it gets the fixture's RunFrames through a lambda.
    // Show has to come first, because the screen starts hidden.
    ExpectFreeCoinsPaidToScreen(*select, &AdsManager::levelSelectionReward, [this] { RunFrames(1); });
}

TEST_F(LevelSelectTest, TheStoryRefreshesThePageOnceWhenItChangedWhileClosed) {
    // The refresher on an object of its own, so only it redraws the pages when it comes back.
    Show();
    Node& holder = MakeNode("Reseter");
    holder.AddComponent<LevelReseter>().levelSel = select;
    RunFrames(1);
    // Puts the pages by hand into a state that a redraw would change, which is how the test tells
    // whether one took place.
    auto showOnly = [&](int page) {
        for (int p = 0; p < 3; ++p) {
            select->levelsPage[p]->SetActive(p == page);
        }
    };
    // A redraw shows page 2. Page 0 is set by hand before each reopening, so seeing 0 means the
    // pages were left alone and seeing 2 means they were redrawn.
    select->levelPageCounter = 2;

    // Closed and opened on the same story: the pages are left as they are.
    showOnly(0);
    holder.SetActive(false);
    // Closing notes the current story in a static, which outlasts the closed state; opening
    // compares the stored story with it.
    EXPECT_EQ(LevelReseter::mapCheckerStatic, 1);
    holder.SetActive(true);
    EXPECT_EQ(ShownPage(), 0);

    // Another story chosen while closed: opening again redraws the pages once.
    holder.SetActive(false);
    PlayerPrefsManager::SetSMap(2);
    holder.SetActive(true);
    EXPECT_EQ(ShownPage(), 2);
    showOnly(0);
    holder.SetActive(false);
    // This closing notes story 2, so the next opening finds no difference and leaves page 0 in
    // place. Without the update each later opening would redraw.
    EXPECT_EQ(LevelReseter::mapCheckerStatic, 2);
    holder.SetActive(true);
    EXPECT_EQ(ShownPage(), 0);
}

// The shop with three rifles, three stat rows in the table and rifle 0 owned.
class ShopTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The value 3 marks a rifle as owned; the purchase tests look for the same value after
        // buying.
        PlayerPrefsManager::SetUnlockPlayer(0, 3);
        screen = &MakeNode("GearSelection", false);
        shop = &screen->AddComponent<CharacterSelection>();
        shop->gameData = TwelveMissions();
        // The text has rows for rifles 0 and 1 only. Rifle 2 is without one, and the browsing test
        // depends on that.
        auto stats = std::make_shared<RifleStats>(RifleStats::Parse(
            R"({"rifles": [{"damage": 0.7, "accuracy": 0.75, "fireRate": 0.4, "range": 0.5, "ammo": 0.5},
                           {"damage": 0.85, "accuracy": 0.85, "fireRate": 0.5, "range": 0.7, "ammo": 0.6}]})",
            "test"));
        shop->stats = stats;
        Node& stage = MakeNode("Stage");
        for (int i = 0; i < 3; ++i) {
            shop->guns.push_back(Ref<Node>(stage.CreateChild("Gun" + std::to_string(i))));
        }
        shop->gunsRoot = stage;
        // A recipe and not a node: the shop builds a new camera from it each time it shows a
        // rifle.
        shop->gunCamera = engine::Template{"Cam", [](Node& n) { n.AddComponent<DragMouseOrbit>(); }};
        shop->damageImg = screen->CreateChild("Damage").AddComponent<engine::Image>();
        shop->ammoImg = screen->CreateChild("Ammo").AddComponent<engine::Image>();
        shop->lockImageOfChar = screen->CreateChild("Lock");
        shop->buyCharacterButton = screen->CreateChild("Buy");
        shop->selectCharacterButton = screen->CreateChild("Select");
        // The text sits inside "Price", and the tests look at that outer node, so the shop must
        // hide the text's parent for the price to count as hidden.
        shop->gunPriceText = screen->CreateChild("Price").CreateChild("Text").AddComponent<engine::Text>();
        shop->needCashDialoge = screen->CreateChild("NeedCash");
        shop->needCashDialoge->SetActive(false);
        screen->SetActive(true);
        RunFrames(1);
    }

    // Looks a child up by name and reads its own flag. The name has to exist, as the result is
    // dereferenced unchecked.
    bool Shown(const char* what) { return screen->Child(what)->activeSelf(); }
    int ShownGun() const {
        for (int i = 0; i < 3; ++i) {
            if (shop->guns[i]->activeSelf()) {
                return i;
            }
        }
        return -1;
    }

    Node* screen = nullptr;
    CharacterSelection* shop = nullptr;
};

TEST_F(ShopTest, AFreshProfileOpensOnTheOwnedFirstRifle) {
    EXPECT_EQ(ShownGun(), 0);
    EXPECT_FLOAT_EQ(shop->damageImg->fillAmount(), 0.7f);
    EXPECT_FLOAT_EQ(shop->ammoImg->fillAmount(), 0.5f);
    EXPECT_FALSE(Shown("Lock"));
    EXPECT_FALSE(Shown("Buy"));
    EXPECT_FALSE(Shown("Price"));
    EXPECT_TRUE(Shown("Select"));
    EXPECT_TRUE(shop->cam);
}

// Stepping back from rifle 0 stays at 0, and the third step forward stays at 2. Even that last
// step, which changes no rifle, must replace the camera.
TEST_F(ShopTest, BrowsingStopsAtBothEndsAndRenewsTheCameraEveryTime) {
    shop->PreviousCharacter();
    EXPECT_EQ(shop->currentCharacterIndex, 0);
    shop->NextCharacter();
    shop->NextCharacter();
    // This reference doesn't keep the old camera alive, so it turns false once the node is gone.
    // That is checked only after a frame has run.
    Ref<Node> before = shop->cam;
    shop->NextCharacter();
    RunFrames(1);
    EXPECT_EQ(shop->currentCharacterIndex, 2);
    EXPECT_EQ(ShownGun(), 2);
    EXPECT_FALSE(before);
    EXPECT_TRUE(shop->cam);
    // Rifle 2 has no stats row: the bars keep rifle 1's.
    EXPECT_FLOAT_EQ(shop->damageImg->fillAmount(), 0.85f);
    EXPECT_EQ(shop->gunPriceText->text(), "4000");
}

TEST_F(ShopTest, FreeCoinsArePaidThroughEitherNetworkToThisScreen) {
    ExpectFreeCoinsPaidToScreen(*shop, &AdsManager::characterSelectionReward, [this] { RunFrames(1); });
}

TEST_F(ShopTest, AnIndexOutsideTheRiflesIsRefused) {
    // Both lie outside 0 to 2 and must leave the selection at 0. The valid index afterwards shows
    // that a refusal doesn't block later choices.
    shop->SelectCharacterByIndex(7);
    shop->SelectCharacterByIndex(-1);
    EXPECT_EQ(shop->currentCharacterIndex, 0);
    shop->SelectCharacterByIndex(1);
    EXPECT_EQ(ShownGun(), 1);
}

TEST_F(ShopTest, BuyingNeedsTheWholePriceAndDoesNotSelect) {
    shop->NextCharacter();
    // One short of the 1500 that rifle 1 costs. The refused purchase must open the dialog and take
    // no cash.
    PlayerPrefsManager::SetCash(1499);
    shop->BuyCharacter();
    EXPECT_TRUE(Shown("NeedCash"));
    EXPECT_NE(PlayerPrefsManager::GetUnlockPlayer(1), 3);
    EXPECT_EQ(PlayerPrefsManager::GetCash(), 1499);
    // SetCash adds to the balance: 1499 + 1 is exactly 1500, so the purchase goes through and
    // leaves 0. A balance equal to the price is enough.
    PlayerPrefsManager::SetCash(1);
    shop->BuyCharacter();
    EXPECT_EQ(PlayerPrefsManager::GetCash(), 0);
    EXPECT_EQ(PlayerPrefsManager::GetUnlockPlayer(1), 3);
    // The new rifle is owned and can now be selected, but the stored choice stays on rifle 0 until
    // the player selects it.
    EXPECT_EQ(PlayerPrefsManager::GetCurrentlySelectedPlayer(), 0);
    EXPECT_TRUE(Shown("Select"));
    // The reward closes the dialog as well as paying, taking the cash from 0 to 100.
    shop->MainNetworkRewardPlayer();
    EXPECT_FALSE(Shown("NeedCash"));
    EXPECT_EQ(PlayerPrefsManager::GetCash(), 100);
}

TEST_F(ShopTest, OwningEveryRifleReportsTheCollectorAchievement) {
    // Install takes ownership and hands back a reference, through which the test reads the reports
    // that arrive.
    auto& platform =
        engine::Service<engine::GameServices>().Install(std::make_unique<engine::FakeGameServices>());
    Node& facade = MakeNode("PlayServices", false);
    // The id is set while the node is inactive, so it is in place before PlayServices starts.
    facade.AddComponent<PlayServices>().collectorId = "COLLECTOR";
    facade.SetActive(true);
    RunFrames(1);
    auto collectorReports = [&] {
        // Counts exact matches of both id and progress; a report of less than 100 would not be
        // counted.
        return std::count(platform.achievements.begin(), platform.achievements.end(),
                          engine::FakeGameServices::Report{"COLLECTOR", 100.0});
    };

    PlayerPrefsManager::SetCash(10000);
    shop->SelectCharacterByIndex(1);
    shop->BuyCharacter();
    EXPECT_EQ(collectorReports(), 0) << "two rifles of three";
    shop->SelectCharacterByIndex(2);
    // Takes the whole balance, 10000 - 1500 = 8500, so that rifle 2 at 4000 can't be paid for and
    // the next purchase is refused.
    PlayerPrefsManager::DeductCash(PlayerPrefsManager::GetCash());
    shop->BuyCharacter();
    EXPECT_EQ(collectorReports(), 0) << "a purchase refused for cash completes nothing";
    PlayerPrefsManager::SetCash(10000);
    shop->BuyCharacter();
    EXPECT_EQ(collectorReports(), 1);
    // A collection completed before the achievement was ever reported earns it at the next opening.
    screen->SetActive(false);
    // The shop checks the collection on opening too, so a profile that already owns all three
    // rifles brings one more report and the count goes from 1 to 2.
    screen->SetActive(true);
    EXPECT_EQ(collectorReports(), 2);
}

TEST_F(ShopTest, AStoredRifleBeyondTheShopOpensOnTheFirst) {
    // A stored choice is read when the shop opens, so each bad value needs a reopening. Both -5,
    // below the range, and 9, above it, must fall back to rifle 0.
    PlayerPrefsManager::SetCurrentlySelectedPlayer(-5);
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_EQ(ShownGun(), 0);
    PlayerPrefsManager::SetCurrentlySelectedPlayer(9);
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_EQ(ShownGun(), 0);
}

TEST(RifleStats, TheShippedTableHasARowForEveryShippedRifleAndRefusesBadRows) {
    // Ties the shipped table to the rifle count: adding a rifle to the game without a row for it
    // fails here.
    EXPECT_EQ(static_cast<int>(RifleStats::Shipped()->rows.size()), GameData::kSniperCount);
    EXPECT_THROW(RifleStats::Parse(R"({"rifles": [{"damage": 1.5}]})", "bad.json"), std::runtime_error);
    try {
        // Damage and accuracy are valid, so fireRate is the first field that can be refused, and
        // the message must give the file, the row counted from 0 and that field.
        RifleStats::Parse(R"({"rifles": [{"damage": 0.5, "accuracy": 0.5, "fireRate": "fast"}]})",
                          "bad.json");
        // Reached only if Parse accepts the row; the macro then fails the test and returns.
        FAIL() << "a text where a number belongs was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("bad.json: rifle 0: \"fireRate\""), std::string::npos);
    }
}

}  // namespace

// The preview camera on its own, about a rifle at the origin, seen from straight behind.
class DragMouseOrbitTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Node& rifle = MakeNode("Rifle");
        camera = &MakeNode("Camera", false);
        // The start already matches the orbit's distance of 3, so the first frame has no reason to
        // move the camera and the view begins centred on the rifle.
        camera->SetPosition({0.0f, 0.0f, 3.0f});
        camera->LookAt(rifle.Position());
        orbit = &camera->AddComponent<DragMouseOrbit>();
        orbit->distance = 3.0f;
        orbit->SetTarget(rifle);
        camera->SetActive(true);
        RunFrames(1);
    }
    // Where a point of the rifle appears, left (<0) or right (>0) of the camera's centre.
    float SideOf(glm::vec3 point) const {
        // Projects the offset from the camera onto the camera's own right-hand axis. From the
        // starting place at z = 3, looking at the origin, the point (0.2, 0, 0.5) gives 0.2, while
        // a point with x = 0 gives 0.
        return glm::dot(point - camera->Position(), camera->Rotation() * glm::vec3(1.0f, 0.0f, 0.0f));
    }
    Node* camera = nullptr;
    DragMouseOrbit* orbit = nullptr;
};

TEST_F(DragMouseOrbitTest, TheRifleTurnsTheWayTheFingerMoves) {
    // The rifle's end nearest the camera: a finger dragged right takes it right, and left takes it left.
    const glm::vec3 nearEnd{0.0f, 0.0f, 0.5f};
    for (float drag : {0.4f, -0.4f}) {
        SCOPED_TRACE(drag);
        // Each direction starts from a fresh camera, or the second drag would merely undo the
        // first and end near the centre.
        TearDown();
        SetUp();
        // The near end has to start centred, or its side after the drag would say nothing about
        // the turn.
        ASSERT_NEAR(SideOf(nearEnd), 0.0f, 1e-3f);
        engine::TouchInput::Get().AddAxisDelta("Mouse X", drag);
        RunFrames(1);
        // Compares two signs: a drag of 0.4 must put the near end on the right and -0.4 on the
        // left. If the camera swings to its left by an angle a, the near end appears 0.5 * sin(a)
        // to the right.
        EXPECT_EQ(SideOf(nearEnd) > 0.0f, drag > 0.0f);
        // The camera still looks at the rifle from the orbit's distance.
        EXPECT_NEAR(SideOf(glm::vec3(0.0f)), 0.0f, 1e-3f);
        // The rifle stands at the origin, so the length of the camera's position is its distance
        // from the rifle.
        EXPECT_NEAR(glm::length(camera->Position()), 3.0f, 1e-3f);
    }
}
