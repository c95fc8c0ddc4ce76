#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/RealGameFixture.h"

// The real game, headless, with its data files or its profile folder broken on purpose: advert
// networks that never fill or close at once, callbacks that land while paused or after the scene
// changed, a sign-in that fails, an analytics log that cannot be written. Each case plays through
// the screens the fault touches and checks that no screen is left without a way on, the cash is
// paid exactly once or not at all, and nothing the player reads claims what did not happen.
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct GameRun {
    int status = -1;
    std::string errors;
    fs::path profile;
};

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

class FaultInjection : public testing_support::RealGameFixture {
  protected:
    FaultInjection() : RealGameFixture("sniper-fault") {}
    void SetUp() override {
        RealGameFixture::SetUp();
        if (!Ready()) {
            return;
        }
        fs::copy(fs::path(SNIPER_SOURCE_DIR) / "data", work_ / "data", fs::copy_options::recursive);
        fs::create_directories(work_ / "profile");
    }

    void EditData(const std::string& file, const std::function<void(json&)>& edit) {
        const fs::path path = work_ / "data" / file;
        json document = json::parse(std::ifstream(path));
        edit(document);
        std::ofstream(path) << document.dump(1);
    }

    void AllAdvertNetworks(const std::function<void(json&)>& edit) {
        EditData("ads.json", [&](json& ads) {
            for (const char* network : {"main", "alt", "video"}) {
                edit(ads["localNetworks"][network]);
            }
        });
    }

    // Runs the script; a run that outlives its own waits by minutes is a hang and is killed.
    GameRun Play(const std::string& script) {
        const fs::path scriptPath = work_ / "fault.txt";
        std::ofstream(scriptPath) << script;
        const fs::path errors = work_ / "stderr.txt";
        const std::string command = "SNIPER_DATA_DIR=" + Quoted(work_ / "data") + " timeout 300 " +
                                    Quoted(binary_) + " --headless --profile " + Quoted(work_ / "profile") +
                                    " --script " + Quoted(scriptPath) + " > /dev/null 2> " + Quoted(errors);
        GameRun run;
        const int raw = std::system(command.c_str());
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::stringstream text;
        text << std::ifstream(errors).rdbuf();
        run.errors = text.str();
        run.profile = work_ / "profile";
        return run;
    }

    int StoredCash() {
        const engine::SqlitePreferenceStore store(work_ / "profile" / "profile.db");
        return store.GetInt("Cash", -1);
    }
};

// The menu's free coins asked for with no video to show: said so, nothing paid.
const char* kFreeCoinsRefused = R"(
wait 4
expect scene Menus
click "FREE COINS"
frames 2
expect shown "No video found! Try again later."
expect not-shown "You received 100 coins"
click "OK"
expect pref Cash 100
)";

// Mission 1 from its briefing to the failure screen, the clock run out.
const char* kMissionToTimeOver = R"(
set-pref int Map 1
set-pref int CurrentLevelOfStoryOne 0
load StoryOne_Levels
wait 3
click "OK"
wait 122
expect shown "Time Over."
expect active Canvas/LevelFailed
)";

}  // namespace

TEST_F(FaultInjection, EveryAdvertLoadFailingLeavesEveryScreenUsableAndPaysNothing) {
    AllAdvertNetworks([](json& network) { network["fillRate"] = 0.0; });
    const GameRun run = Play(std::string(kFreeCoinsRefused) + kMissionToTimeOver +
                             R"(
tap Canvas/LevelFailed/Window/SkipMission
frames 2
click "Watch Video"
frames 2
expect shown "Rewarded video can not loaded"
click "OK"
expect pref Cash 100
expect pref LevelsOfStory_One 1
tap Canvas/LevelFailed/Window/Retry
wait 2
expect active Canvas/Briefing
click "OK"
wait 2
tap Canvas/PauseButton
frames 2
expect active Canvas/Pause
click "Resume"
expect inactive Canvas/Pause
)");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(StoredCash(), 100);
}

TEST_F(FaultInjection, AdvertsClosedTheMomentTheyAllowPayNoRewardAndReturnToTheirScreen) {
    AllAdvertNetworks([](json& network) { network["closeAfter"] = 0.0; });
    const GameRun run = Play(std::string(R"(
wait 4
expect scene Menus
)") + kMissionToTimeOver +
                             R"(
tap Canvas/LevelFailed/Window/SkipMission
frames 2
click "Watch Video"
frames 2
expect active AdOverlay
tap AdOverlay/Close
frames 2
expect inactive AdOverlay
expect pref Cash 100
expect pref LevelsOfStory_One 1
expect not-shown "Doubled the reward"
expect inactive Canvas/LevelCompleted
click "OK"
click "No Thanks"
tap Canvas/LevelFailed/Window/Retry
frames 2
expect active AdOverlay
tap AdOverlay/Close
wait 2
expect active Canvas/Briefing
click "OK"
wait 1
tap Canvas/PauseButton
frames 2
tap AdOverlay/Close
frames 2
click "Resume"
expect inactive Canvas/Pause
)");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(StoredCash(), 100);
}

TEST_F(FaultInjection, LoadedAdvertsFailingToShowCostNothingAndLeaveEveryScreenUsable) {
    // The video network never fills, so each rewarded offer falls to MainAdNetwork's loaded video,
    // and every departure and pause to a loaded interstitial; every one of them fails on show.
    EditData("ads.json", [](json& ads) {
        ads["localNetworks"]["video"]["fillRate"] = 0.0;
        for (const char* network : {"main", "alt"}) {
            ads["localNetworks"][network]["showFailRate"] = 1.0;
        }
    });
    const GameRun run = Play(std::string(R"(
wait 4
expect scene Menus
click "FREE COINS"
wait 6
expect not-shown "Sniper Ops: Night Shift"
expect not-shown "Coast Guard: Storm Watch"
expect not-shown "You received 100 coins"
expect pref Cash 100
click "FREE COINS"
wait 6
expect not-shown "Sniper Ops: Night Shift"
expect not-shown "Coast Guard: Storm Watch"
expect pref Cash 100
expect active Canvas/MainMenu
)") + kMissionToTimeOver +
                             R"(
tap Canvas/LevelFailed/Window/SkipMission
frames 2
click "Watch Video"
wait 6
expect not-shown "Sniper Ops: Night Shift"
expect not-shown "Coast Guard: Storm Watch"
expect not-shown "Level Completed !"
expect pref LevelsOfStory_One 1
expect inactive Canvas/LevelCompleted
click "No Thanks"
tap Canvas/LevelFailed/Window/Retry
wait 2
expect not-shown "Sniper Ops: Night Shift"
expect not-shown "Coast Guard: Storm Watch"
expect active Canvas/Briefing
click "OK"
wait 1
tap Canvas/PauseButton
frames 2
expect not-shown "Sniper Ops: Night Shift"
expect not-shown "Coast Guard: Storm Watch"
expect active Canvas/Pause
click "Resume"
expect inactive Canvas/Pause
tap Canvas/PauseButton
frames 2
tap Canvas/Pause/Window/Menu
wait 3
expect scene Menus
expect not-shown "Sniper Ops: Night Shift"
expect not-shown "Coast Guard: Storm Watch"
)");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("failed to show"), std::string::npos) << run.errors;
    EXPECT_EQ(StoredCash(), 100);
}

TEST_F(FaultInjection, AVideoFailingToShowIsSaidAsSuchAndPaysNothing) {
    EditData("ads.json", [](json& ads) { ads["localNetworks"]["video"]["showFailRate"] = 1.0; });
    const GameRun run = Play(std::string(kFreeCoinsRefused) + kMissionToTimeOver +
                             R"(
tap Canvas/LevelFailed/Window/SkipMission
frames 2
click "Watch Video"
frames 2
expect shown "No video found! Try again later."
expect not-shown "Level Completed !"
expect pref LevelsOfStory_One 1
expect active Canvas/LevelFailed
)");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(StoredCash(), 100);
}

TEST_F(FaultInjection, AdvertLoadsAnsweredWhilePausedAreThereAfterResuming) {
    // The pause's advert is closed and its replacement is loaded and answered with the clock
    // stopped; the next pause shows it, and the mission clock lost nothing to either. The menu
    // waits out the session's first two minutes, which bring no full-screen advert.
    const GameRun run = Play(R"(
wait 4
wait 120
set-pref int Map 1
set-pref int CurrentLevelOfStoryOne 0
load StoryOne_Levels
wait 3
click "OK"
wait 2.5
expect text Canvas/Gameplay/TimeBar/Time "01:56"
tap Canvas/PauseButton
frames 2
expect active AdOverlay
wait 3.5
tap AdOverlay/Close
frames 2
wait 5
click "Resume"
expect inactive Canvas/Pause
tap Canvas/PauseButton
frames 2
expect active AdOverlay
wait 3.5
tap AdOverlay/Close
frames 2
click "Resume"
expect inactive Canvas/Pause
expect text Canvas/Gameplay/TimeBar/Time "01:56"
)");
    EXPECT_EQ(run.status, 0) << run.errors;
}

TEST_F(FaultInjection, ARewardLandingAfterTheSceneChangedIsPaidAtMostOnce) {
    // A menu video still running when the gameplay scene takes over: its reward point passes and
    // it is closed there. The menu's handler is gone, so the coins may be dropped; never doubled.
    const GameRun run = Play(R"(
wait 4
expect scene Menus
click "FREE COINS"
frames 2
expect active AdOverlay
wait 1
set-pref int Map 1
set-pref int CurrentLevelOfStoryOne 0
load StoryOne_Levels
wait 6
tap AdOverlay/Close
frames 2
expect not-shown "You received 100 coins"
expect active Canvas/Briefing
click "OK"
wait 2
expect active Canvas/Gameplay/TimeBar
)");
    EXPECT_EQ(run.status, 0) << run.errors;
    const int cash = StoredCash();
    EXPECT_TRUE(cash == 100 || cash == 200) << "cash " << cash;
}

TEST_F(FaultInjection, AFailedSignInIsSaidAsSuchAndThePlayGoesOn) {
    EditData("services.json", [](json& services) { services["localBackend"]["signInSucceeds"] = false; });
    const GameRun run = Play(std::string(R"(
wait 4
expect scene Menus
expect not-shown "Login Successfully"
click "Achievements"
frames 2
click "Leaderboards"
frames 2
expect active Canvas/MainMenu
)") + kMissionToTimeOver);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors.find("Login Successfully"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("Signed in as"), std::string::npos) << run.errors;
}

TEST_F(FaultInjection, AnUnwritableAnalyticsLogCostsTheEventsNotTheGame) {
    // A folder where the log file should be: opening it fails even for root.
    fs::create_directories(work_ / "profile" / "analytics.jsonl");
    const GameRun run = Play(std::string(R"(
wait 4
expect scene Menus
click "FREE COINS"
frames 2
wait 5.5
tap AdOverlay/Close
frames 2
expect shown "You received 100 coins"
click "OK"
expect pref Cash 200
)") + kMissionToTimeOver +
                             R"(
tap Canvas/LevelFailed/Window/Retry
wait 3.5
tap AdOverlay/Close
wait 2
expect active Canvas/Briefing
)");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("analytics events are dropped"), std::string::npos) << run.errors;
    EXPECT_EQ(StoredCash(), 200);
}

TEST_F(FaultInjection, ARefusedAdvertConfigurationTurnsAdvertsOffAndEveryRewardSaysNoVideo) {
    EditData("ads.json", [](json& ads) { ads["mainAdNetwork"]["appId"] = "ma-12"; });
    const GameRun run = Play(std::string(kFreeCoinsRefused) + R"(
click "PLAY"
click "FREE COINS"
frames 2
expect shown "No video found! Try again later."
click "OK"
click "SNIPERS"
click "FREE COINS"
frames 2
expect shown "No video found! Try again later."
click "OK"
wait 8
expect pref Cash 100
)" + kMissionToTimeOver + R"(
tap Canvas/LevelFailed/Window/Retry
wait 2
expect active Canvas/Briefing
click "OK"
)");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("Advert configuration refused, adverts are off"), std::string::npos)
        << run.errors;
    EXPECT_EQ(StoredCash(), 100);
}

TEST_F(FaultInjection, ARefusedServicesConfigurationTurnsGameServicesOff) {
    EditData("services.json", [](json& services) { services["achievements"]["Login"]["id"] = "SHORT"; });
    const GameRun run = Play(std::string(R"(
wait 4
expect scene Menus
click "Achievements"
frames 2
click "Leaderboards"
wait 2
expect not-shown "Login Successfully"
expect active Canvas/MainMenu
)") + kMissionToTimeOver);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("Game services configuration refused, game services are off"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(run.errors.find("Signed in as"), std::string::npos) << run.errors;
}
