/*
 * Runs a whole headless App on a temporary profile and checks its exit status, its stderr, the log
 * and what the profile holds afterwards. Most tests write a script, adjust options_ and call
 * RunApp, which registers two scenes, runs the app and keeps its stderr and the order of the
 * start-up callbacks. Small components placed in a scene end a run from inside by quitting,
 * throwing or raising a signal. Within one test the options and the profile carry over from one
 * run to the next, and several tests depend on that.
 */
#include "platform/app/App.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/app/Platform.h"
#include "platform/app/ProfileLock.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

using engine::App;
using engine::AppOptions;

// Asks the device to quit after some frames, as the game's Exit button does.
class QuitAfter : public engine::Component {
  public:
    explicit QuitAfter(int frames) : frames_(frames) {}
    void Update() override {
        // The count reaches 0 on exactly one Update: starting from 3 it goes 2, 1, 0 and quits in
        // the third frame. A start of 0 would go straight to -1 and not quit.
        if (--frames_ == 0) {
            engine::Device::Current().Quit();
        }
    }

  private:
    int frames_;
};

class AppTest : public testing::Test {
  protected:
    void SetUp() override {
        // The test's name and the process id keep tests that run side by side in separate
        // directories; on a shared profile one of them would be refused by the lock.
        dir_ = std::filesystem::path(testing::TempDir()) /
               ("app_test_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "_" + std::to_string(::getpid()));
        // Process ids get reused, so a directory left by a run that crashed could otherwise supply
        // old preferences.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        options_.headless = true;
        options_.profileDir = (dir_ / "profile").string();
        // Log lines would go to stderr too, and some tests compare stderr_ as a whole.
        // Log::Contains still finds the lines while printing is off.
        engine::Log::SetPrinting(false);
    }
    void TearDown() override {
        // The setting is global and outlives the fixture, so it is put back for the tests that
        // follow.
        engine::Log::SetPrinting(true);
        std::filesystem::remove_all(dir_);
    }
    std::string Script(const std::string& text) {
        const auto path = dir_ / "script.txt";
        // Each call replaces the previous script. The stream is a temporary that closes here, so
        // the text is on disk before an App reads it.
        std::ofstream(path) << text;
        return path.string();
    }
    int RunApp(std::function<void(engine::Scene&)> build = {}) {
        // The App lives just for this call, so two calls in one test act as two launches on the
        // same profile.
        App app(options_);
        app.SetSceneRegistration([&] {
            order_.push_back("scenes");
            // build is copied into both lambdas because they run later, from inside Run, and must
            // not refer back to the parameter.
            engine::RegisterScene("First", [build](engine::SceneSteps& steps) {
                steps.Add([build](engine::Scene& scene) {
                    scene.CreateNode("Root");
                    // Calling an empty std::function throws, and the tests that need no extra
                    // nodes pass none.
                    if (build) {
                        build(scene);
                    }
                });
            });
            engine::RegisterScene("Second", [](engine::SceneSteps&) {});
        });
        app.OnStarted([&](App&) { order_.push_back("started"); });
        testing::internal::CaptureStderr();
        const int status = app.Run();
        stderr_ = testing::internal::GetCapturedStderr();
        frames_ = engine::Engine::Exists() ? static_cast<int>(engine::GameClock::frameCount) : -1;
        return status;
    }

    std::filesystem::path dir_;
    AppOptions options_;
    std::vector<std::string> order_;
    std::string stderr_;
    int frames_ = 0;
};

TEST_F(AppTest, AScriptThatFinishesExitsZeroAndKeepsTheProfile) {
    // Exit status 0 also proves the last step: had the scene after the load not been Second, the
    // expect would have failed the run with 1.
    options_.scriptPath = Script("set-pref int Cash 250\nframes 2\nload Second\nexpect scene Second\n");
    EXPECT_EQ(RunApp(), 0) << stderr_;
    // The started callback comes before scene registration, although RunApp sets the two up in the
    // opposite order.
    EXPECT_EQ(order_, (std::vector<std::string>{"started", "scenes"}));
    EXPECT_TRUE(std::filesystem::exists(dir_ / "profile" / "profile.db"));

    // The next launch reads what the last one wrote.
    options_.scriptPath = Script("expect pref Cash 250\n");
    EXPECT_EQ(RunApp(), 0) << stderr_;
}

TEST_F(AppTest, LeadingProfileStepsRunBeforeTheFirstSceneIsBuilt) {
    // -1 can come neither from the profile values used here nor from the default of 0, so it would
    // show that the scene was never built.
    int cashSeenByTheScene = -1;
    const auto readCash = [&](engine::Scene&) {
        cashSeenByTheScene = engine::PreferenceStore::Current().GetInt("Cash", 0);
    };
    // The comment, the seed and the first set-pref come before any frame, so the scene already
    // reads 42. "frames 1" ends that leading part, and the 7 is written after the scene has
    // looked.
    options_.scriptPath =
        Script("# prepared profile\nseed 3\nset-pref int Cash 42\nframes 1\nset-pref int Cash 7\n");
    EXPECT_EQ(RunApp(readCash), 0) << stderr_;
    EXPECT_EQ(cashSeenByTheScene, 42);

    // This script begins with a frame, so nothing is set ahead of the scene: it reads the 7 left
    // by the previous run, not 99.
    options_.scriptPath = Script("frames 1\nset-pref int Cash 99\n");
    EXPECT_EQ(RunApp(readCash), 0) << stderr_;
    EXPECT_EQ(cashSeenByTheScene, 7);
}

TEST_F(AppTest, AFailedStepExitsOneWithItsLine) {
    options_.scriptPath = Script("frames 1\n\nexpect active Root/Missing\nframes 5\n");
    EXPECT_EQ(RunApp(), 1);
    EXPECT_EQ(stderr_, "script:3: expect active: no object at Root/Missing\n");

    options_.scriptPath = Script("frames 1\nfrobnicate\n");
    EXPECT_EQ(RunApp(), 1);
    EXPECT_EQ(stderr_, "script:2: unknown step 'frobnicate'\n");
}

TEST_F(AppTest, RunsForTheSecondsAskedOrUntilTheGameQuits) {
    options_.seconds = 0.5;
    options_.frameTime = 0.05;
    {
        // This App goes out of scope before the second one is made. 0.5 s in steps of 0.05 s makes
        // the 10 frames expected below.
        App app(options_);
        app.SetSceneRegistration([] { engine::RegisterScene("Only", [](engine::SceneSteps&) {}); });
        EXPECT_EQ(app.Run(), 0);
        EXPECT_EQ(engine::GameClock::frameCount, 10u);
    }

    // 100 s would be 2000 frames, so stopping at 3 can come only from the quit. The count is 3 and
    // not 13 because it starts again for each run.
    options_.seconds = 100.0;
    App quitting(options_);
    quitting.SetSceneRegistration([] {
        engine::RegisterScene("Only", [](engine::SceneSteps& steps) {
            steps.Add([](engine::Scene& scene) { scene.CreateNode("Exit").AddComponent<QuitAfter>(3); });
        });
    });
    EXPECT_EQ(quitting.Run(), 0);
    EXPECT_EQ(engine::GameClock::frameCount, 3u);  // the run ends with the frame that asked
}

TEST_F(AppTest, ARunCutShortFailsTheScriptAtItsStep) {
    options_.seconds = 1.0;
    options_.scriptPath = Script("frames 2\nwait 5\nframes 1\n");
    EXPECT_EQ(RunApp(), 1);
    EXPECT_EQ(stderr_, "script:2: --seconds ran out before the script finished\n");

    // A script whose last step has run is done, even if the game quits right after it.
    options_.scriptPath = Script("frames 3\n");
    // The quit is asked for in the third frame, the same one that completes the script's single
    // step, so the script counts as finished.
    EXPECT_EQ(RunApp([](engine::Scene& scene) { scene.CreateNode("Exit").AddComponent<QuitAfter>(3); }), 0)
        << stderr_;
    options_.scriptPath = Script("frames 3\nframes 1\n");
    EXPECT_EQ(RunApp([](engine::Scene& scene) { scene.CreateNode("Exit").AddComponent<QuitAfter>(3); }), 1);
    EXPECT_EQ(stderr_, "script:1: the game quit before the script finished\n");
}

TEST_F(AppTest, AScreenshotNeedsAWindow) {
    options_.scriptPath = Script("screenshot shot.png\n");
    EXPECT_EQ(RunApp(), 1);
    EXPECT_NE(stderr_.find("script:1: cannot save shot.png: there is no window"), std::string::npos)
        << stderr_;
}

// A second copy of the game on the same profile would race the first for every value it
// writes: it is told who holds the profile and stops before touching it.
TEST_F(AppTest, AProfileHeldByAnotherCopyIsRefusedUntilItIsLetGo) {
    std::filesystem::create_directories(options_.profileDir);
    std::string refusal;
    // The lock is taken by this very process, so it must also keep out a second taker in the same
    // process, and the id in the refusal is our own.
    auto held = engine::ProfileLock::Take(options_.profileDir, refusal);
    ASSERT_TRUE(held) << refusal;
    options_.scriptPath = Script("set-pref int Cash 5\nframes 1\n");
    EXPECT_EQ(RunApp(), 1);
    EXPECT_NE(stderr_.find("another copy of the game (process " + std::to_string(::getpid()) +
                           ") is using the profile in " + options_.profileDir),
              std::string::npos)
        << stderr_;
    // Neither callback has run and no database file exists, so the refusal comes before the
    // profile is opened.
    EXPECT_EQ(order_, std::vector<std::string>{}) << "nothing of the game started";
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(options_.profileDir) / "profile.db"));

    // Giving up the lock is all that changes: the same options and script now run to the end.
    held.reset();
    EXPECT_EQ(RunApp(), 0) << stderr_;
}

// Throws from a frame, or from inside a routine, where no catch of the game's can reach.
class Thrower : public engine::Component {
  public:
    explicit Thrower(bool inRoutine) : inRoutine_(inRoutine) {}
    void OnStart() override {
        if (inRoutine_) {
            StartRoutine(Throw());
        }
    }
    void Update() override {
        if (!inRoutine_) {
            throw std::runtime_error("riflestats.json: rifle 2: \"range\" must be a number");
        }
    }

  private:
    engine::Routine Throw() {
        // Waiting one frame makes the throw happen when the routine is resumed, and not inside the
        // StartRoutine call in OnStart.
        co_await engine::NextFrame{};
        throw std::runtime_error("riflestats.json: rifle 3: \"ammo\" must be a number");
    }
    bool inRoutine_;
};

TEST_F(AppTest, AnErrorThatEscapesTheGameEndsTheRunCleanlyWithItsMessage) {
    // The limit matters if the error gets swallowed: the run would then end by itself with status
    // 0 and fail the check, instead of going on for ever.
    options_.seconds = 5.0;
    EXPECT_EQ(RunApp([](engine::Scene& scene) { scene.CreateNode("Thrower").AddComponent<Thrower>(false); }),
              1);
    EXPECT_TRUE(
        engine::Log::Contains("the game stopped on an error it could not handle: riflestats.json: rifle 2: "
                              "\"range\" must be a number"));

    const auto runThrowingRoutine = [this] {
        // EXPECT_EXIT runs this lambda in a child process and matches the child's stderr. SetUp
        // turned printing off, so it has to be on again for the message to appear there.
        engine::Log::SetPrinting(true);
        App app(options_);
        app.SetSceneRegistration([] {
            engine::RegisterScene("Only", [](engine::SceneSteps& steps) {
                steps.Add(
                    [](engine::Scene& scene) { scene.CreateNode("Thrower").AddComponent<Thrower>(true); });
            });
        });
        app.Run();
    };
    // Here the process itself must exit with 1. If Run returned to the lambda, as it does for the
    // error thrown from Update, this check would fail.
    EXPECT_EXIT(runThrowingRoutine(), testing::ExitedWithCode(1),
                "the game stopped on an error it could not handle: riflestats.json: rifle 3: \"ammo\" must "
                "be a number");
}

// The lock file still names whoever wrote it last; a holder that has not yet written its own id
// leaves a dead process's there, which the refusal must not name.
TEST_F(AppTest, ALockRefusalNamesTheHolderOnlyWhileItLives) {
    std::filesystem::create_directories(options_.profileDir);
    std::string refusal;
    auto held = engine::ProfileLock::Take(options_.profileDir, refusal);
    ASSERT_TRUE(held) << refusal;
    // The child exits at once and is then waited for. Until it is reaped, an ended child still
    // occupies its process id, so without the wait the id could pass for a living process.
    const pid_t gone = ::fork();
    if (gone == 0) {
        ::_exit(0);
    }
    ::waitpid(gone, nullptr, 0);
    // The file's text is replaced while held still has the lock, so the profile is taken but the
    // id written in the file belongs to a dead process.
    std::ofstream(std::filesystem::path(options_.profileDir) / engine::ProfileLock::kFileName)
        << gone << "\n";
    options_.scriptPath = Script("frames 1\n");
    EXPECT_EQ(RunApp(), 1);
    EXPECT_NE(stderr_.find("another copy of the game is using the profile"), std::string::npos) << stderr_;
    EXPECT_EQ(stderr_.find(std::to_string(gone)), std::string::npos) << stderr_;
}

// Raises a signal at a chosen frame, as a terminal's Ctrl+C or a shutting-down system does.
class SignalAt : public engine::Component {
  public:
    SignalAt(int frame, int signal) : frame_(frame), signal_(signal) {}
    void Update() override {
        // raise sends the signal to the calling thread, so it arrives in the middle of this
        // frame's Update.
        if (--frame_ == 0) {
            ::raise(signal_);
        }
    }

  private:
    int frame_;
    int signal_;
};

// SIGTERM and SIGINT end the game after the frame they arrive in, as cleanly as any other end: the
// profile is closed (its journal folded back into the file) with every change in it.
TEST_F(AppTest, TermAndInterruptSignalsEndTheRunCleanlyKeepingTheProfile) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // Without this, the Cash value saved in the SIGTERM pass would satisfy the check in the
        // SIGINT pass.
        std::filesystem::remove_all(options_.profileDir);
        // The long wait keeps the script unfinished when the signal comes in the third frame.
        options_.scriptPath = Script("set-pref int Cash 5\nwait 100\n");
        const int status = RunApp(
            [signal](engine::Scene& scene) { scene.CreateNode("Signal").AddComponent<SignalAt>(3, signal); });
        // This is the shell's convention for a process ended by a signal: 128 + 15 = 143 for
        // SIGTERM and 128 + 2 = 130 for SIGINT.
        EXPECT_EQ(status, 128 + signal);
        EXPECT_NE(stderr_.find("the game was asked to stop before the script finished"), std::string::npos)
            << stderr_;
        const std::filesystem::path profile = std::filesystem::path(options_.profileDir) / "profile.db";
        EXPECT_FALSE(std::filesystem::exists(profile.string() + "-wal")) << "the profile was not closed";
        // The profile is opened again from disk, so the value checked is the one that was saved
        // and not one still in memory. The store is installed globally and is taken out again
        // before the next pass deletes the directory.
        engine::PreferenceStore::Install(engine::platform::OpenProfileStore(options_.profileDir));
        EXPECT_EQ(engine::PreferenceStore::Current().GetInt("Cash"), 5);
        engine::PreferenceStore::Install(nullptr);
    }
}

}  // namespace
