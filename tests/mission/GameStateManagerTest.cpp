/*
 * Runs a mission through the game state manager, from briefing and play to an outcome and the way
 * out, and reads results from the interface, the profile, the recorded sounds and the analytics
 * events. Most tests set up mission data, open a mission, call OkButton to start play and then ask
 * for an outcome. Delayed requests and the countdown run on the game clock, which pausing stops
 * and a shown completion or failure almost stops. The clock speed and the profile carry over from
 * one opening to the next, so tests that loop over cases set them again or compare differences.
 */
#include "mission/GameStateManager.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "mission/InfoDialoge.h"
#include "platform/core/GameClock.h"
#include "platform/core/Scene.h"
#include "profile/PlayerPrefsManager.h"

namespace mission_test {
namespace {

using engine::GameClock;

class GameStateManagerTest : public MissionFixture {
  protected:
    std::string DialogMessage() { return TextOf("Mission/Dialog/Panel/Message"); }
    // Closes the dialog through its own handler, since closing can also hide the panels that
    // belong to the message.
    void CloseDialog() { manager().infoDialoge->HideDialoges(); }
    // Gives an empty list while analytics is null, so it can be called without a recorder
    // installed.
    std::vector<std::string> EventNames() {
        return analytics ? analytics->Names() : std::vector<std::string>{};
    }
};

// ---- briefing and play ----

TEST_F(GameStateManagerTest, BriefingTypesTheObjectiveAndOkStartsPlay) {
    // Mission indexes count from zero, while the texts count from one: index 1 shows "Objective 2"
    // and "Hint 2".
    OpenMission(1);
    EXPECT_TRUE(Shown("Mission/Briefing"));
    EXPECT_FALSE(Shown("Mission/Briefing/Skip"));
    EXPECT_FALSE(Shown("Mission/Play"));
    EXPECT_FALSE(Shown("Mission/PauseButton"));
    EXPECT_EQ(TextOf("Mission/Briefing/Hint"), "Hint 2");
    RunFor(4.0);
    EXPECT_EQ(TextOf("Mission/Briefing/Objective"), "Objective 2");
    EXPECT_FALSE(GameStateManager::isGameRunning);

    manager().OkButton();
    EXPECT_TRUE(GameStateManager::isGameRunning);
    EXPECT_FALSE(Shown("Mission/Briefing"));
    EXPECT_TRUE(Shown("Mission/Play"));
    EXPECT_TRUE(Shown("Mission/Play/TimeBar"));
    EXPECT_TRUE(Shown("Mission/PauseButton"));
    EXPECT_TRUE(Shown("Mission/Play/Hint"));
    EXPECT_EQ(TextOf("Mission/Play/Hint"), "Hint 2");
}

TEST_F(GameStateManagerTest, CutSceneOffersSkipOnceAndSkipRetypesTheObjective) {
    OpenMission(0);
    // Four seconds are enough for the whole objective to be typed, so the empty text after the
    // skip shows that typing started over.
    RunFor(4.0);
    manager().CutSceneCompleted();
    EXPECT_TRUE(Shown("Mission/Briefing/Skip"));
    manager().SkipCutScene();
    EXPECT_FALSE(Shown("Mission/Briefing/Skip"));
    EXPECT_EQ(TextOf("Mission/Briefing/Objective"), "");
    manager().CutSceneCompleted();
    EXPECT_FALSE(Shown("Mission/Briefing/Skip")) << "offered once per enabling";
    RunFor(4.0);
    EXPECT_EQ(TextOf("Mission/Briefing/Objective"), "Objective 1");
}

TEST_F(GameStateManagerTest, GestureHintShowsForThreeSeconds) {
    OpenMission(0);
    engine::Node& gesture = Ui("Mission/Play").CreateChild("Gesture");
    // Hidden first, so that it can only be seen active because OkButton showed it.
    gesture.SetActive(false);
    manager().gesture = gesture;
    manager().OkButton();
    EXPECT_TRUE(gesture.activeSelf());
    // 2.9 and then 0.2 seconds check both sides of the three-second limit.
    RunFor(2.9);
    EXPECT_TRUE(gesture.activeSelf());
    RunFor(0.2);
    EXPECT_FALSE(gesture.activeSelf());
}

TEST_F(GameStateManagerTest, CountersAndMessageLines) {
    OpenMission(0);
    manager().OkButton();
    // A kill takes one from the alive count and adds one to the killed count. No enemy was counted
    // beforehand, so alive goes from 0 to -1, and the two calls below bring it to 1.
    manager().SetEnemiesKilled();
    EXPECT_EQ(TextOf("Mission/Play/Alive"), "-1");
    EXPECT_EQ(TextOf("Mission/Play/Killed"), "1");
    manager().SetEnemiesAlive();
    manager().SetEnemiesAlive();
    EXPECT_EQ(TextOf("Mission/Play/Alive"), "1");

    Ui("Mission/Play/Kill").SetActive(false);
    // Both calls fall in the same frame, before the line appears, so the later text is the one
    // shown.
    manager().ShowKillingText("Head Shot");
    manager().ShowKillingText("Double Kill");
    EXPECT_FALSE(Shown("Mission/Play/Kill")) << "the kill line waits one frame";
    RunFrames(2);
    EXPECT_TRUE(Shown("Mission/Play/Kill"));
    EXPECT_EQ(TextOf("Mission/Play/Kill"), "Double Kill");

    Ui("Mission/Play/Info").SetActive(false);
    manager().SetInformation("Target on the roof");
    EXPECT_TRUE(Shown("Mission/Play/Info"));
    EXPECT_EQ(TextOf("Mission/Play/Info"), "Target on the roof");

    engine::Node& target = Ui("Mission/Loading");
    manager().ToggleObject(target);
    EXPECT_TRUE(target.activeSelf());
    manager().ToggleObject(target);
    EXPECT_FALSE(target.activeSelf());
    // The player is switched off by hand so that SpawnPlayer has something to change.
    manager().currentPlayer->SetActive(false);
    manager().SpawnPlayer();
    EXPECT_TRUE(manager().currentPlayer->activeSelf());
}

// ---- countdown ----

TEST_F(GameStateManagerTest, CountdownDisplaySequenceAlarmAndTimeOver) {
    // A timed mission of one minute and 59 seconds that pays 100.
    missions[0] = MissionSpec{true, 1.0f, 59.0f, 100};
    InstallReporter();
    OpenMission(0);
    RunFor(3.0);
    EXPECT_EQ(manager().seconds, 59.0f) << "the clock waits for the player to confirm";
    manager().OkButton();

    std::vector<std::string> shown;
    // The frame limit only ends the loop if the fail panel never appears. At sixty frames a second
    // it allows 130 seconds, more than the countdown needs.
    for (int frame = 0; frame < 60 * 130 && !Shown("Mission/Fail"); ++frame) {
        RunFrames(1);
        // The alarm must sound on the very frame the clock reaches ten seconds in the last minute,
        // and once only. The check is an ASSERT so that one wrong frame stops the test instead of
        // repeating the failure for thousands more.
        const bool alarmDue = manager().minutes <= 0.0f && manager().seconds <= 10.0f;
        ASSERT_EQ(Played("alarm"), alarmDue ? 1 : 0) << "frame " << frame;
        const std::string text = TextOf("Mission/Play/TimeBar/Time");
        // Only changes are recorded, so the frames that show the same second leave one entry.
        if (shown.empty() || shown.back() != text) {
            shown.push_back(text);
        }
    }
    std::vector<std::string> expected;
    // The first counted frame already takes the clock below 59, and the display drops the
    // fraction, so the list starts at 01:58. After 01:00 it goes straight to 00:58; 00:59 is not
    // shown.
    for (int s = 58; s >= 0; --s) {
        expected.push_back("01:" + std::string(s < 10 ? "0" : "") + std::to_string(s));
    }
    for (int s = 58; s >= 0; --s) {
        expected.push_back("00:" + std::string(s < 10 ? "0" : "") + std::to_string(s));
    }
    EXPECT_EQ(shown, expected);

    EXPECT_TRUE(Shown("Mission/Fail"));
    EXPECT_TRUE(Shown("Mission/Fail/TimesUp"));
    EXPECT_EQ(TextOf("Mission/Fail/TimesUp"), "Time Over.");
    EXPECT_EQ(Played("lose"), 1);
    EXPECT_EQ(Played("alarm"), 1);
    // A time-out is not a failure outcome: nothing reported and the clock normal, but play is over.
    EXPECT_EQ(EventNames(), std::vector<std::string>{"level_start"});
    EXPECT_FALSE(GameStateManager::isGameRunning);
    EXPECT_TRUE(manager().AttemptOver());
    EXPECT_EQ(GameClock::speed, 1.0);
    // The clock still runs at normal speed here, so this shows that the countdown stays at zero
    // and the losing sound is not played again.
    RunFor(2.0);
    EXPECT_EQ(TextOf("Mission/Play/TimeBar/Time"), "00:00");
    EXPECT_EQ(Played("lose"), 1);
}

TEST_F(GameStateManagerTest, ShortLimitSoundsTheAlarmOnTheFirstCountedFrame) {
    // Eight seconds is already under the ten-second alarm mark, so the alarm is due at once. One
    // frame leaves a little less than eight, which is displayed as 00:07.
    missions[0] = MissionSpec{true, 0.0f, 8.0f, 0};
    OpenMission(0);
    manager().OkButton();
    RunFrames(1);
    EXPECT_EQ(Played("alarm"), 1);
    EXPECT_EQ(TextOf("Mission/Play/TimeBar/Time"), "00:07");
}

TEST_F(GameStateManagerTest, MissionWithoutALimitNeverShowsTheTimeBarNorTimesOut) {
    missions[0] = MissionSpec{false, 0.0f, 2.0f, 0};
    OpenMission(0);
    manager().OkButton();
    EXPECT_FALSE(Shown("Mission/Play/TimeBar"));
    // The data still holds two seconds although the limit is off. Running for five would bring a
    // time-out if they were counted.
    RunFor(5.0);
    EXPECT_FALSE(Shown("Mission/Fail"));
    EXPECT_EQ(Played("alarm"), 0);
}

// ---- outcome requests against the clock ----

struct CompetingCase {
    const char* name;
    // Sets only the order of the two calls. The expected winner depends on the delays, which are
    // in seconds of game time.
    bool completeFirst;
    float completeDelay;
    float failDelay;
    bool expectComplete;
};

// The request that comes due first slows the clock to 1e-7, so the other one never gets its time.
// With completion after 1.0 and failure after 0.5, failure runs at 0.5; the thirty seconds below
// then add about 0.000003 seconds of game time, far short of the half second completion still
// needs.
TEST_F(GameStateManagerTest, FirstDueRequestWinsBecauseTheClockAlmostStops) {
    const CompetingCase cases[] = {
        {"complete due first", true, 2.0f, 3.0f, true},
        {"fail due first though requested second", true, 1.0f, 0.5f, false},
        {"complete due first though requested second", false, 0.1f, 0.2f, true},
    };
    InstallReporter();
    for (const CompetingCase& c : cases) {
        SCOPED_TRACE(c.name);
        OpenMission(0);
        // Opening the mission has already reported level_start. Clearing it leaves only the
        // outcome event to compare.
        analytics->events.clear();
        manager().OkButton();
        if (c.completeFirst) {
            manager().LevelCompleted(c.completeDelay);
            manager().LevelFailed(c.failDelay);
        } else {
            manager().LevelFailed(c.failDelay);
            manager().LevelCompleted(c.completeDelay);
        }
        // Asking for an outcome stops the countdown at once, even though the outcome itself is
        // still waiting for its delay.
        EXPECT_FALSE(manager().timeCheck);
        RunFor(30.0);
        EXPECT_EQ(Shown("Mission/Complete"), c.expectComplete);
        EXPECT_EQ(Shown("Mission/Fail"), !c.expectComplete);
        EXPECT_EQ(EventNames(), std::vector<std::string>{c.expectComplete ? "level_complete" : "level_fail"});
        EXPECT_EQ(GameClock::speed, 1e-7);
        EXPECT_FALSE(GameStateManager::isGameRunning);
        // The speed is shared by every opening, so the next case would start almost stopped
        // without this.
        GameClock::speed = 1.0;
    }
}

TEST_F(GameStateManagerTest, RequestMadeBeforePauseComesDueTwoSecondsAfterResume) {
    OpenMission(0);
    manager().OkButton();
    manager().LevelCompleted(2.0f);
    manager().PauseGame();
    EXPECT_EQ(GameClock::speed, 0.0);
    EXPECT_FALSE(GameStateManager::isGameRunning);
    EXPECT_TRUE(Shown("Mission/Pause"));
    // The clock stands still while paused, so these ten seconds take nothing from the two-second
    // delay. After resuming, 1.95 and 0.1 seconds lie on either side of it.
    RunFor(10.0);
    EXPECT_FALSE(Shown("Mission/Complete"));

    manager().ResumeGame();
    EXPECT_EQ(GameClock::speed, 1.0);
    EXPECT_TRUE(GameStateManager::isGameRunning);
    EXPECT_FALSE(Shown("Mission/Pause"));
    RunFor(1.95);
    EXPECT_FALSE(Shown("Mission/Complete"));
    RunFor(0.1);
    EXPECT_TRUE(Shown("Mission/Complete"));
}

// A win asked for must not turn into a time-out because the player paused before it came due.
TEST_F(GameStateManagerTest, ResumeKeepsTheCountdownStoppedOnceAnOutcomeWasAskedFor) {
    // The limit of three seconds is shorter than the five-second completion delay. If resuming
    // restarted the countdown, the time-out would come before the win.
    missions[0] = MissionSpec{true, 0.0f, 3.0f, 0};
    OpenMission(0);
    manager().OkButton();
    manager().LevelCompleted(5.0f);
    RunFor(1.0);
    const float frozen = manager().seconds;
    manager().PauseGame();
    manager().ResumeGame();
    EXPECT_FALSE(manager().timeCheck);
    // Together with the first second this makes 5.2, past both the limit and the delay.
    RunFor(4.2);
    EXPECT_EQ(manager().seconds, frozen);
    EXPECT_FALSE(Shown("Mission/Fail"));
    EXPECT_TRUE(Shown("Mission/Complete"));
}

// Every way in after the first outcome: immediate and delayed requests, the time-out, pause and
// resume. Only the first outcome is shown, paid and reported.
TEST_F(GameStateManagerTest, OnceAnOutcomeIsShownNoSecondOneRunsWhateverTheOrder) {
    struct Case {
        const char* name;
        std::function<void(GameStateManager&)> first;
        std::function<void(GameStateManager&)> second;
        const char* expectedEvent;  // "" for the time-out
    };
    const Case cases[] = {
        {"completion then failure", [](auto& m) { m.LevelCompleted(); }, [](auto& m) { m.LevelFailed(); },
         "level_complete"},
        {"failure then completion", [](auto& m) { m.LevelFailed(); }, [](auto& m) { m.LevelCompleted(); },
         "level_fail"},
        {"failure then a delayed completion", [](auto& m) { m.LevelFailed(); },
         [](auto& m) { m.LevelCompleted(0.5f); }, "level_fail"},
        {"time-out then completion", [](auto& m) { m.TimeFailed(); }, [](auto& m) { m.LevelCompleted(); },
         ""},
        {"time-out then pause, resume and a delayed completion", [](auto& m) { m.TimeFailed(); },
         [](auto& m) {
             m.PauseGame();
             m.ResumeGame();
             m.LevelCompleted(0.2f);
         },
         ""},
        {"completion then pause and resume", [](auto& m) { m.LevelCompleted(); },
         [](auto& m) {
             m.PauseGame();
             m.ResumeGame();
         },
         "level_complete"},
    };
    // One full minute, so the countdown cannot run out by itself during the two seconds each case
    // runs.
    missions[0] = MissionSpec{true, 1.0f, 0.0f, 300};
    InstallReporter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cash adds up over the cases, so each one is judged by the difference it makes.
        const int cashBefore = PlayerPrefsManager::GetCash();
        OpenMission(0);
        analytics->events.clear();
        manager().OkButton();
        c.first(manager());
        // The speed differs by outcome: about zero after a completion or failure, but normal after
        // a time-out. The value is kept here and compared at the end.
        const double clock = GameClock::speed;
        c.second(manager());
        // After a time-out the clock runs normally, so a completion delayed by 0.2 seconds really
        // does come due in this time. It must be turned away because the attempt is over, not
        // because the clock is slow.
        RunFor(2.0);
        const std::string expected = c.expectedEvent;
        EXPECT_EQ(EventNames(),
                  expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
        EXPECT_EQ(Shown("Mission/Complete"), expected == "level_complete");
        EXPECT_EQ(Shown("Mission/Fail"), expected != "level_complete");
        EXPECT_EQ(PlayerPrefsManager::GetCash() - cashBefore, expected == "level_complete" ? 300 : 0);
        EXPECT_FALSE(Shown("Mission/Pause"));
        EXPECT_FALSE(GameStateManager::isGameRunning);
        EXPECT_FALSE(manager().timeCheck);
        EXPECT_EQ(GameClock::speed, clock) << "resume must not set the mission going again";
        GameClock::speed = 1.0;
    }
}

// ---- completion: cash, progress, rating prompt ----

TEST_F(GameStateManagerTest, CompletionPaysTheMissionTotalAndDoublingPaysItAgain) {
    missions[0].cash = 200;
    // The reward is added to the balance: 50 + 200 = 250. Doubling adds the same 200 again, which
    // gives 450 in the profile and 400 on the label.
    PlayerPrefsManager::SetCash(50);
    OpenMission(0);
    manager().OkButton();
    manager().LevelCompleted();
    EXPECT_TRUE(Shown("Mission/Complete"));
    EXPECT_EQ(TextOf("Mission/Complete/Cash"), "Cash earned : 200");
    EXPECT_EQ(PlayerPrefsManager::GetCash(), 250);
    EXPECT_EQ(Played("win"), 1);

    manager().DoubleTheReward();
    EXPECT_EQ(TextOf("Mission/Complete/Cash"), "Cash earned : 400");
    EXPECT_EQ(PlayerPrefsManager::GetCash(), 450);
    EXPECT_FALSE(Shown("Mission/Complete/Double"));
    EXPECT_EQ(DialogMessage(), "Doubled the reward");
    // Shown by hand, so that closing the dialog has a panel to hide.
    Ui("Mission/Complete/DoublePanel").SetActive(true);
    CloseDialog();
    EXPECT_FALSE(Shown("Mission/Complete/DoublePanel"));
}

TEST_F(GameStateManagerTest, ExtraCashJoinsTheMissionTotal) {
    missions[0].cash = 200;
    OpenMission(0);
    // Each call adds to the mission's own cash: 200 + 30 + 20 = 250. Nothing reaches the profile
    // until the mission is completed.
    manager().CalculateCashForLevel(30);
    manager().CalculateCashForLevel(20);
    EXPECT_EQ(manager().GetTotalCash(), 250);
    manager().LevelCompleted();
    EXPECT_EQ(TextOf("Mission/Complete/Cash"), "Cash earned : 250");
    EXPECT_EQ(PlayerPrefsManager::GetCash(), 250);
}

// One completion and the number of open missions expected after it. The current mission counts
// from zero. In story one the count rises when current + 1 equals it, so 2 with 3 open gives 4,
// while 2 with 4 open stays at 4. In story two the current index itself is compared, so 1 with 1
// open gives 2.
struct ProgressCase {
    const char* name;
    int map;
    int current;
    int open;
    int expectedOpen;
};

TEST_F(GameStateManagerTest, ProgressRisesOnlyFromTheHighestOpenMission) {
    const ProgressCase cases[] = {
        {"story one, highest open", 1, 2, 3, 4},
        {"story one, replaying an earlier mission", 1, 2, 4, 4},
        {"story two compares without adding one", 2, 1, 1, 2},
        {"story two, replaying", 2, 0, 1, 1},
    };
    missions.assign(6, MissionSpec{});
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefsManager::SetSMap(c.map);
        // The story not being played gets neutral values, so nothing is left over from the case
        // before.
        PlayerPrefsManager::SetCurrentLevelOfStoryOne(c.map == 1 ? c.current : 0);
        PlayerPrefsManager::SetCurrentLevelOfStoryTwo(c.map == 2 ? c.current : 0);
        PlayerPrefsManager::SetLevelsOfStory_One(c.map == 1 ? c.open : 1);
        PlayerPrefsManager::SetLevelsOfStory_Two(c.map == 2 ? c.open : 1);
        // Opens the mission chosen in the profile, which the lines above have just set up.
        OpenGameplay();
        manager().LevelCompleted();
        const int open = c.map == 1 ? PlayerPrefsManager::GetLevelsOfStory_One()
                                    : PlayerPrefsManager::GetLevelsOfStory_Two();
        EXPECT_EQ(open, c.expectedOpen);
        EXPECT_EQ(c.map == 1 ? PlayerPrefsManager::GetCurrentLevelOfStoryOne()
                             : PlayerPrefsManager::GetCurrentLevelOfStoryTwo(),
                  c.current)
            << "completion leaves the current mission alone";
        GameClock::speed = 1.0;
    }
}

// The counter is a static member, so it keeps its value when a retry reloads the mission. That is
// how the prompt can fall on the second and fourth completions.
TEST_F(GameStateManagerTest, RatingPromptOnEverySecondCompletionUntilAnswered) {
    std::vector<bool> prompted;
    OpenMission(0);
    for (int completion = 1; completion <= 5; ++completion) {
        if (completion == 5) {
            PlayerPrefsManager::SetRateGame(3);
        }
        manager().OkButton();
        manager().LevelCompleted();
        prompted.push_back(Shown("Mission/Rate"));
        manager().RetryButton();
        // Gives the reload a frame to happen, so the next round talks to the new manager.
        RunFrames(1);
    }
    EXPECT_EQ(prompted, (std::vector<bool>{false, true, false, true, false}));
    EXPECT_EQ(GameStateManager::rateScreenCounter, 6);
}

// ---- failure and skipping ----

TEST_F(GameStateManagerTest, FailureReportsAndHidesTheTimeOverLine) {
    InstallReporter();
    OpenMission(2);
    manager().OkButton();
    // The time-out line is switched on first to show that an ordinary failure hides it.
    Ui("Mission/Fail/TimesUp").SetActive(true);
    manager().LevelFailed();
    EXPECT_TRUE(Shown("Mission/Fail"));
    EXPECT_FALSE(Shown("Mission/Fail/TimesUp"));
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"level_start", "level_fail"}));
    // The reported index counts from one, so the mission opened as 2 is reported as "3".
    EXPECT_EQ(analytics->events[1].parameters.at("level_index"), "3");
    EXPECT_EQ(GameClock::speed, 1e-7);
    EXPECT_FALSE(GameStateManager::isGameRunning);
    EXPECT_EQ(Played("win"), 0);
}

TEST_F(GameStateManagerTest, FailureNamesTheFirstCauseAndTheTimeOutNamesNone) {
    OpenMission(0);
    manager().OkButton();
    // The first cause is kept and later ones are ignored, so the panel names what actually ended
    // the mission even if more goes wrong during the delay.
    manager().SetFailureCause("The hostage was hit.");
    manager().SetFailureCause("The target got away.");
    manager().LevelFailed(1.0f);
    RunFor(1.2);
    EXPECT_TRUE(Shown("Mission/Fail/Cause"));
    EXPECT_EQ(Ui("Mission/Fail/Cause").GetComponent<engine::Text>()->text(), "The hostage was hit.");

    OpenMission(0);
    manager().OkButton();
    manager().TimeFailed();
    EXPECT_TRUE(Shown("Mission/Fail/TimesUp"));
    EXPECT_FALSE(Shown("Mission/Fail/Cause")) << "the time-out has its own line";
}

// Skipping is the one way to replace an outcome already shown. It completes the failed mission
// with everything that brings: 200 cash, the next mission opened and its own event after
// level_fail.
TEST_F(GameStateManagerTest, FailedThenSkippedMissionReportsBothAndCreditsOnce) {
    missions[0].cash = 200;
    InstallReporter();
    OpenMission(0);
    manager().OkButton();
    manager().LevelFailed();
    Ui("Mission/Fail/SkipPanel").SetActive(true);
    manager().SkipTheLevel();
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"level_start", "level_fail", "level_complete"}));
    EXPECT_EQ(analytics->events[2].parameters.at("level_index"), "1");
    EXPECT_EQ(PlayerPrefsManager::GetCash(), 200);
    EXPECT_EQ(PlayerPrefsManager::GetLevelsOfStory_One(), 2);
    EXPECT_EQ(DialogMessage(), "Level Completed !");
    EXPECT_TRUE(Shown("Mission/Complete"));

    // Closing the dialog must clear away every other panel and leave only the completion screen,
    // so one more is opened here to be cleared.
    Ui("Mission/Pause").SetActive(true);
    CloseDialog();
    EXPECT_FALSE(Shown("Mission/Fail"));
    EXPECT_FALSE(Shown("Mission/Fail/SkipPanel"));
    EXPECT_FALSE(Shown("Mission/Pause"));
    EXPECT_FALSE(Shown("Mission/Briefing"));
    EXPECT_TRUE(Shown("Mission/Complete"));

    manager().SkipTheLevel();  // a second reward cannot complete the mission again
    EXPECT_EQ(PlayerPrefsManager::GetCash(), 200);
    EXPECT_EQ(EventNames().size(), 3u);
}

TEST_F(GameStateManagerTest, ATimedOutMissionCanStillBeSkipped) {
    missions[0] = MissionSpec{true, 0.0f, 1.0f, 150};
    OpenMission(0);
    manager().OkButton();
    // Half a second past the one-second limit, so the mission has timed out by itself.
    // LevelCompleted is refused from then on, but SkipTheLevel still pays the 150.
    RunFor(1.5);
    ASSERT_EQ(TextOf("Mission/Fail/TimesUp"), "Time Over.");
    manager().SkipTheLevel();
    EXPECT_TRUE(Shown("Mission/Complete"));
    EXPECT_EQ(PlayerPrefsManager::GetCash(), 150);
}

// With no ad manager each button goes straight to its failure message, and closing that message
// hides the panel the button belongs to. The two buttons have different texts.
TEST_F(GameStateManagerTest, WithoutTheAdManagerTheVideoButtonsReportNoVideo) {
    OpenMission(0);
    manager().LevelCompleted();
    Ui("Mission/Complete/DoublePanel").SetActive(true);
    manager().DoubleRewardVideo();
    EXPECT_EQ(DialogMessage(), "Video Failed to load");
    CloseDialog();
    EXPECT_FALSE(Shown("Mission/Complete/DoublePanel"));
    EXPECT_EQ(PlayerPrefsManager::GetCash(), 0);

    Ui("Mission/Fail").SetActive(true);
    Ui("Mission/Fail/SkipPanel").SetActive(true);
    manager().SkipLevelWatchVideo();
    EXPECT_EQ(DialogMessage(), "Rewarded video can not loaded");
    CloseDialog();
    EXPECT_FALSE(Shown("Mission/Fail/SkipPanel"));

    manager().RewardedVideoFailed();
    EXPECT_EQ(DialogMessage(), "No video found! Try again later.");
}

// ---- leaving the mission ----

struct NextCase {
    // The profile before Next is pressed and what it should hold afterwards. Both story indexes
    // are checked, so a step made in the wrong story is noticed.
    const char* name;
    int map;
    int storyOne;
    int storyTwo;
    bool expectMenu;
    int expectStoryOne;
    int expectStoryTwo;
};

// Twelve missions in the data: Next leads on through all of them, and the last returns to selection.
TEST_F(GameStateManagerTest, NextButtonLeadsOnUntilTheStorysLastMission) {
    // Indexes count from zero, so with twelve missions the last is 11. From 10, Next goes to 11
    // and stays in the levels; from 11 it stores 12 and opens the menu. In the final case story
    // one already stands at 12, and the menu opens although story two only moves from 0 to 1.
    const NextCase cases[] = {
        {"story one, mid-story", 1, 3, 0, false, 4, 0},
        {"story one, past the tenth", 1, 9, 0, false, 10, 0},
        {"story one, the one before the last", 1, 10, 0, false, 11, 0},
        {"story one, from the last", 1, 11, 0, true, 12, 0},
        {"story two advances its own index", 2, 2, 4, false, 2, 5},
        {"story two with story one past its last", 2, 12, 0, true, 12, 1},
    };
    missions.assign(12, MissionSpec{});
    for (const NextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that a 3 found afterwards was written by this press of Next.
        PlayerPrefsManager::SetNext(0);
        PlayerPrefsManager::SetSMap(c.map);
        PlayerPrefsManager::SetCurrentLevelOfStoryOne(c.storyOne);
        PlayerPrefsManager::SetCurrentLevelOfStoryTwo(c.storyTwo);
        OpenGameplay();
        manager().LevelCompleted();
        manager().NextButton();
        // Completion had almost stopped the clock, so the button must set it back to normal before
        // the next scene starts.
        EXPECT_EQ(GameClock::speed, 1.0);
        // The scene change takes effect on the next frame, not inside the button call.
        RunFrames(1);
        EXPECT_EQ(engine::ActiveSceneName(), c.expectMenu ? "Menus" : "StoryOne_Levels");
        EXPECT_EQ(PlayerPrefsManager::GetNext(), c.expectMenu ? 3 : 0);
        EXPECT_EQ(PlayerPrefsManager::GetCurrentLevelOfStoryOne(), c.expectStoryOne);
        EXPECT_EQ(PlayerPrefsManager::GetCurrentLevelOfStoryTwo(), c.expectStoryTwo);
    }
}

TEST_F(GameStateManagerTest, RetryReloadsTheSameMissionFromItsBriefing) {
    OpenMission(1);
    manager().OkButton();
    manager().LevelFailed();
    // Kept only to compare addresses. The reload replaces the manager, so this pointer must not be
    // used to reach it afterwards.
    GameStateManager* before = &manager();
    manager().RetryButton();
    // The loading panel is up at once, before any frame has run, and covers the wait for the
    // reload.
    EXPECT_TRUE(Shown("Mission/Loading"));
    EXPECT_EQ(GameClock::speed, 1.0);
    RunFrames(2);
    EXPECT_NE(GameStateManager::instance.get(), before);
    EXPECT_TRUE(Shown("Levels/Mission2"));
    EXPECT_TRUE(Shown("Mission/Briefing"));
    EXPECT_FALSE(Shown("Mission/Fail"));
}

TEST_F(GameStateManagerTest, MainMenuAndLevelsButtonsOpenMissionSelection) {
    for (const bool levels : {false, true}) {
        SCOPED_TRACE(levels ? "LevelsButton" : "MainMenuButton");
        PlayerPrefsManager::SetNext(0);
        OpenMission(0);
        // Pausing sets the speed to zero, so the check below shows that each button starts the
        // clock again before leaving.
        manager().PauseGame();
        levels ? manager().LevelsButton() : manager().MainMenuButton();
        EXPECT_EQ(GameClock::speed, 1.0);
        RunFrames(1);
        EXPECT_EQ(engine::ActiveSceneName(), "Menus");
        EXPECT_EQ(PlayerPrefsManager::GetNext(), 3);
    }
}

// ---- settings ----

TEST_F(GameStateManagerTest, TogglesRestoreFromTheProfileAndOnlyTheSwitchOnIsHeard) {
    OpenMission(0);
    // This reference holds only until the mission is opened again further down; from there on
    // manager() is called afresh.
    auto& m = manager();
    EXPECT_TRUE(m.ambientSound->isOn());
    EXPECT_TRUE(m.ambientMusic->isOn());
    EXPECT_FALSE(m.colorEffectToggle->isOn());
    EXPECT_TRUE(Shown("Mission/ButtonSound"));
    EXPECT_TRUE(Shown("Mission/Music"));
    EXPECT_EQ(Played("click"), 0) << "restoring the switches is silent";

    // Each switch writes to the profile as it changes, 0 for off and 3 for on, and shows or hides
    // its sound node. Switching off makes no click; switching on makes one.
    m.ambientSound->SetIsOn(false);
    EXPECT_EQ(PlayerPrefsManager::GetAmbientSound(), 0);
    EXPECT_FALSE(Shown("Mission/ButtonSound"));
    EXPECT_EQ(Played("click"), 0);
    m.ambientSound->SetIsOn(true);
    EXPECT_EQ(PlayerPrefsManager::GetAmbientSound(), 3);
    EXPECT_EQ(Played("click"), 1);

    m.ambientMusic->SetIsOn(false);
    EXPECT_EQ(PlayerPrefsManager::GetAmbientMusic(), 0);
    EXPECT_FALSE(Shown("Mission/Music"));
    m.colorEffectToggle->SetIsOn(true);
    EXPECT_EQ(PlayerPrefsManager::GetAmbientColor(), 3);

    // A second opening reads the switches back from the profile, so music stays off and the colour
    // effect stays on.
    OpenGameplay();
    EXPECT_FALSE(manager().ambientMusic->isOn());
    EXPECT_TRUE(manager().colorEffectToggle->isOn());
    EXPECT_FALSE(Shown("Mission/Music"));
}

TEST_F(GameStateManagerTest, OutcomeSoundsPlayWhateverTheInterfaceSoundSwitch) {
    // Set before opening, because the switches are restored while the mission opens. The winning
    // sound must still be heard with the interface sounds hidden.
    PlayerPrefsManager::SetAmbientSound(0);
    OpenMission(0);
    EXPECT_FALSE(Shown("Mission/ButtonSound"));
    manager().LevelCompleted();
    EXPECT_EQ(Played("win"), 1);
}

}  // namespace
}  // namespace mission_test
