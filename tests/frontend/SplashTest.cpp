#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/Splash.h"
#include "platform/core/Device.h"
#include "platform/core/GameClock.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/PlayerPrefsManager.h"
#include "support/EngineFixture.h"

namespace {

using Prefs = PlayerPrefsManager;

// Direct access by key, for checks that PlayerPrefsManager can't make: a value's type, whether a
// key exists, and values of the wrong type.
engine::PreferenceStore& Store() {
    return engine::PreferenceStore::Current();
}

// A start-up scene cut down to the controller and its screens, in front of a
// next scene of a few scene steps ("Menus").
class SplashTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        device = std::make_shared<engine::RecordingDevice>();
        engine::Device::Install(device);
        engine_->RegisterScene("Menus", [](engine::SceneSteps& steps) {
            for (int i = 0; i < 8; ++i) {
                // The index is captured by value because a step may run after the loop that added
                // it has ended.
                steps.Add([i](engine::Scene& scene) { scene.CreateNode("Part" + std::to_string(i)); });
            }
        });
    }

    // Builds the controller; it runs the start-up sequence at once.
    Splash& Start(int startDelay = 3, bool deleteAll = false) {
        // Inactive while the fields are filled in, because activation at the end starts the
        // sequence, which reads them.
        engine::Node& root = MakeNode("Splash", false);
        Splash& splash = root.AddComponent<Splash>();
        splash.startDelay = startDelay;
        splash.deleteAllWhenStart = deleteAll;
        splash.gdprPanel = root.CreateChild("GdprPanel");
        splash.loadingScreen = root.CreateChild("LoadingScreen");
        // Starts hidden, while the consent panel is left visible, so the tests can see the
        // sequence swap the two.
        splash.loadingScreen->SetActive(false);
        splash.loadingRadial = splash.loadingScreen->CreateChild("Radial").AddComponent<engine::Image>();
        splash.loadingText = splash.loadingScreen->CreateChild("Percent").AddComponent<engine::Text>();
        // Makes a template that adds one to a counter when it is instantiated, in place of
        // building the real object.
        auto counter = [](int* count) {
            return engine::Template{"Counted", [count](engine::Node&) { ++*count; }};
        };
        splash.adManagerObject = counter(&adManagers);
        splash.playServices = counter(&playServices);
        root.SetActive(true);
        // The reference is good only while the start-up scene lives; a test that runs into "Menus"
        // needs a Ref instead.
        return splash;
    }
    std::string Label(const Splash& splash) const { return splash.loadingText->text(); }

    std::shared_ptr<engine::RecordingDevice> device;
    // Both counters add up over all the Start calls of a test.
    int adManagers = 0;
    int playServices = 0;
};

TEST_F(SplashTest, FreshInstallWritesEveryFirstRunValue) {
    // A stopped clock, as a paused game could leave it; start-up must set it running again or the
    // delay would never pass.
    engine::GameClock::speed = 0.0;
    Start();
    EXPECT_EQ(engine::GameClock::speed, 1.0);
    EXPECT_EQ(device->sleepTimeout, engine::Device::kNeverSleep);

    const std::vector<std::pair<const char*, int>> ints = {
        {"FirstRun", 3},          {"AmbientSound", 3}, {"AmbientMusic", 3},    {"Quality", 0},
        {"IsGDPRSet", 3},         {"GDPRValue", 0},    {"IsPlayerNameSet", 1}, {"LevelsOfStory_One", 1},
        {"LevelsOfStory_Two", 1}, {"Map", 1},          {"UnlockPlayer0", 3},   {"CurrentlySelectedPlayer", 0},
        {"Energy", 10},           {"SwipeTut", 3},     {"Cash", 100},          {"Next", 0},
    };
    for (const auto& [key, value] : ints) {
        // The type is checked as well as the number, so a key expected to be 0, such as Next, is
        // shown to have been really written as an int.
        EXPECT_EQ(Store().TypeOf(key), engine::PreferenceType::Int) << key;
        EXPECT_EQ(Store().GetInt(key), value) << key;
    }
    EXPECT_EQ(Store().GetString("PlayerName"), "Soldier");
    EXPECT_EQ(Store().GetFloat("Sensitivity"), 5.0f);
    // Ticks are kept as decimal text. The match is exact, so the fixture's clock must not move
    // between Start and this line.
    EXPECT_EQ(Store().GetString("LastChestOpen"), std::to_string(clock_->NowTicks()));
    // These two stay absent on purpose of the check: a first run must not record a choice the
    // player has not made.
    EXPECT_FALSE(Store().HasKey("AmbientColor"));
    EXPECT_FALSE(Store().HasKey("Resolution"));
}

TEST_F(SplashTest, LaterLaunchKeepsThePlayersValuesAndOnlyResetsNext) {
    Start();
    // Adds to the balance and does not replace it.
    Prefs::SetCash(400);
    Prefs::SetAmbientSound(0);
    Prefs::SetPlayerName("Ada");
    Prefs::SetEnergy(4);
    Prefs::SetNext(3);
    // Taken after all the player's changes, so the comparison at the end shows that the second
    // launch neither adds nor removes a key.
    const std::vector<std::string> before = Store().Keys();

    Start();
    EXPECT_EQ(Prefs::GetCash(), 500);  // the first run's 100 and the 400 added; nothing credited again
    EXPECT_EQ(Prefs::GetAmbientSound(), 0);
    EXPECT_EQ(Prefs::GetPlayerName(), "Ada");
    EXPECT_EQ(Prefs::GetEnergy(), 4);
    EXPECT_EQ(Prefs::GetNext(), 0);
    EXPECT_EQ(Store().Keys(), before);
}

// A profile an older build left half-written (killed between its first writes), or edited into
// values that lock the game out, is mended at the next launch: nothing the player had is touched.
TEST_F(SplashTest, LaunchMendsAProfileMissingFirstRunValuesOrLockedOut) {
    // One kind of damage, applied between two launches; whatever it was, the second launch must
    // give the same playable values.
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"only the marker written",
         [] {
             Store().DeleteAll();
             Prefs::SetFirstRun(3);
         }},
        {"missions locked", [] { Prefs::SetLevelsOfStory_One(0); }},
        {"missions below zero", [] { Prefs::SetLevelsOfStory_One(-7); }},
        {"sensitivity infinite", [] { Prefs::SetSensitivity(std::numeric_limits<float>::infinity()); }},
        {"sensitivity not a number", [] { Prefs::SetSensitivity(std::numeric_limits<float>::quiet_NaN()); }},
        {"sensitivity huge", [] { Prefs::SetSensitivity(1e30f); }},
        {"sensitivity zero", [] { Prefs::SetSensitivity(0.0f); }},
        {"sensitivity a string", [] { Store().SetString("Sensitivity", "fast"); }},
        {"no such story 0", [] { Prefs::SetSMap(0); }},
        {"no such story 3", [] { Prefs::SetSMap(3); }},
        {"no such story -1", [] { Prefs::SetSMap(-1); }},
        {"story as text", [] { Store().SetString("Map", "one"); }},
        {"story as a float", [] { Store().SetFloat("Map", 1.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins from an empty store and a complete first run, so damage from the case
        // before can't carry over.
        Store().DeleteAll();
        Start();
        Prefs::SetCash(250);
        c.damage();
        Start();
        EXPECT_EQ(Prefs::GetLevelsOfStory_One(), 1) << "mission 1 is open";
        EXPECT_EQ(Prefs::GetMap(), 1) << "a story that exists is selected";
        EXPECT_EQ(Prefs::GetSensitivity(), 5.0f) << "the view turns";
        EXPECT_EQ(Prefs::GetFirstRun(), 3);
        EXPECT_EQ(Prefs::GetUnlockPlayer(0), 3);
        EXPECT_EQ(Store().GetString("PlayerName"), "Soldier");
    }
    // Only what was missing is written: a mended profile keeps the player's own values.
    Store().DeleteAll();
    // The counterpart to the cases above: these values are unusual but valid, and only Energy is
    // missing. Story 2 exists, so it must stay selected.
    Start();
    Prefs::SetCash(250);
    Prefs::SetLevelsOfStory_One(6);
    Prefs::SetSensitivity(8.0f);
    Prefs::SetSMap(2);
    Store().DeleteKey("Energy");
    Start();
    EXPECT_EQ(Prefs::GetMap(), 2);
    // The first run's 100 plus 250; mending the missing energy must not pay the starting cash
    // again.
    EXPECT_EQ(Prefs::GetCash(), 350);
    EXPECT_EQ(Prefs::GetLevelsOfStory_One(), 6);
    EXPECT_EQ(Prefs::GetSensitivity(), 8.0f);
    EXPECT_EQ(Prefs::GetEnergy(), 10);
}

TEST_F(SplashTest, DeleteAllStartsEveryLaunchFresh) {
    Start(3, true);
    Prefs::SetCash(900);
    Prefs::SetIsPlayerNameSet(3);
    Start(3, true);
    // Without the wipe the balance would be 1000, the first 100 plus 900. The second launch
    // empties the store and pays the starting cash afresh.
    EXPECT_EQ(Prefs::GetCash(), 100);
    EXPECT_EQ(Prefs::GetIsPlayerNameSet(), 1);
}

TEST_F(SplashTest, WaitsTheDelayThenLoadsTheNextSceneShowingProgress) {
    Splash& splash = Start(3);
    EXPECT_FALSE(splash.gdprPanel->activeSelf());
    EXPECT_TRUE(splash.loadingScreen->activeSelf());
    EXPECT_EQ(Label(splash), "0 %");
    EXPECT_EQ(adManagers, 1);
    EXPECT_EQ(playServices, 1);
    // The wait fills the first part of the ring as it passes; the load has not begun.
    RunFor(1.5);
    // Half of the three seconds gives 0.3, so the whole wait fills the ring to 0.6 and leaves the
    // rest to the load. The tolerance allows for time passing in whole frames.
    EXPECT_NEAR(splash.loadingRadial->fillAmount(), 0.3f, 0.03f);
    EXPECT_NEAR(std::stoi(Label(splash)), 30, 3);
    // Brings the total to 2.9 seconds, just short of the delay, and the next run takes it to 3.1.
    RunFor(1.4);
    EXPECT_FALSE(splash.ao);
    EXPECT_GT(splash.loadingRadial->fillAmount(), 0.5f);

    std::vector<std::string> labels;
    RunFor(0.2);
    ASSERT_TRUE(splash.ao);
    // Held separately because the controller, and its own pointer to the load, is gone once
    // "Menus" is active.
    const std::shared_ptr<engine::SceneLoad> load = splash.ao;
    // Turns false when the controller is destroyed, which ends the loop below before its label is
    // read again.
    engine::Ref<Splash> alive(splash);
    for (int frame = 0; frame < 30 && alive; ++frame) {
        labels.push_back(Label(*alive));
        RunFrames(1);
    }
    EXPECT_EQ(engine::ActiveSceneName(), "Menus");
    EXPECT_TRUE(load->isDone);
    ASSERT_FALSE(labels.empty());
    // Below the lowest label, so a first reading of 0 % passes the check that progress never goes
    // back.
    int last = -1;
    for (const std::string& label : labels) {
        // Guards the substr below: with a shorter label, size() - 2 would wrap round to a huge
        // position.
        ASSERT_GE(label.size(), 2u) << label;
        EXPECT_EQ(label.substr(label.size() - 2), " %");
        const int percent = std::stoi(label);
        EXPECT_LE(percent, 100);
        EXPECT_GE(percent, last);
        last = percent;
    }
}

TEST_F(SplashTest, TheLaunchsStartDelayWinsOverTheScenes) {
    // A static value, read while Start runs. It is cleared right after, so it can't shorten the
    // delay in other tests.
    Splash::launchStartDelay = 1;
    Splash& splash = Start(3);
    Splash::launchStartDelay.reset();
    RunFor(0.9);
    EXPECT_FALSE(splash.ao);
    // 1.1 seconds in total: past the launch's delay of one second, well before the scene's three.
    RunFor(0.2);
    EXPECT_TRUE(splash.ao) << "still waiting the scene's own three seconds";
}

TEST_F(SplashTest, ProgressHeldAtNinetyShowsAHundredAndLetsTheSceneIn) {
    Splash& splash = Start(0);
    // The ring and label outlive the start-up scene here, so the last frame's reading can be seen.
    engine::Node& kept = MakeNode("KeptScreen");
    splash.loadingRadial = kept.CreateChild("Radial").AddComponent<engine::Image>();
    splash.loadingText = kept.CreateChild("Percent").AddComponent<engine::Text>();
    engine::KeepAcrossScenes(kept);
    // Copied out of the controller, which will not survive the change of scene, while the nodes
    // they point to will.
    engine::Ref<engine::Text> label = splash.loadingText;
    engine::Ref<engine::Image> ring = splash.loadingRadial;

    RunFrames(1);
    ASSERT_TRUE(splash.ao);  // no delay: the load starts on the first frame
    const std::shared_ptr<engine::SceneLoad> load = splash.ao;
    // Holds the finished load back from switching scenes. The test never lifts this, so the load
    // can complete only if the controller does.
    load->allowActivation = false;
    // The limit of 40 frames turns a load that never finishes into a failed check and not an
    // endless loop.
    for (int frame = 0; frame < 40 && !load->isDone; ++frame) {
        RunFrames(1);
        // The held load must not show as a stuck 90 %; the reading goes on to 100.
        EXPECT_NE(label->text(), "90 %");
    }
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(engine::ActiveSceneName(), "Menus");
    EXPECT_EQ(label->text(), "100 %");
    EXPECT_FLOAT_EQ(ring->fillAmount(), 1.0f);
}

TEST_F(SplashTest, ConsentAnswersStoreTheChoiceAndProceedAgain) {
    struct Answer {
        void (Splash::*answer)();
        int value;
    };
    for (const Answer& a : {Answer{&Splash::SeeLessReleventAds, 1}, Answer{&Splash::SeeReleventAds, 0}}) {
        Splash& splash = Start();
        // The first run has already marked the question as answered and hidden the panel, so both
        // are undone by hand to put it to the player again.
        Store().SetInt("IsGDPRSet", 0);
        splash.gdprPanel->SetActive(true);
        (splash.*a.answer)();
        EXPECT_EQ(Prefs::GetGDPRValue(), a.value);
        EXPECT_EQ(Store().GetInt("IsGDPRSet"), 3);
        EXPECT_FALSE(splash.gdprPanel->activeSelf());
        EXPECT_TRUE(splash.loadingScreen->activeSelf());
    }
    // Two answers, and for each one creation by Start and another when the answer lets the
    // sequence proceed: 2 x 2 = 4.
    EXPECT_EQ(adManagers, 4);
    EXPECT_EQ(playServices, 4);
}

}  // namespace
