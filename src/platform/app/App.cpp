#include "platform/app/App.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <random>

#include "platform/app/Platform.h"
#include "platform/app/ProfileLock.h"
#include "platform/app/headless/HeadlessWindow.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Canvas.h"

namespace engine {

namespace {
double WallClockSeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// The signal that asked the game to stop; 0 while none has.
volatile std::sig_atomic_t stopSignal = 0;

#ifndef __EMSCRIPTEN__
extern "C" void AskToStop(int signal) {
    stopSignal = signal;
}
#endif

// A terminal's Ctrl+C or a system shutting down asks the game to stop: it ends after the frame
// it is in, closing its profile as at any other end, so changes the disk held back get their
// last try instead of dying with the process.
class StopOnSignals {
  public:
    StopOnSignals() {
#ifndef __EMSCRIPTEN__
        stopSignal = 0;
        struct sigaction action = {};
        action.sa_handler = AskToStop;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGTERM, &action, &previousTerm_);
        ::sigaction(SIGINT, &action, &previousInt_);
#endif
    }
    ~StopOnSignals() {
#ifndef __EMSCRIPTEN__
        ::sigaction(SIGTERM, &previousTerm_, nullptr);
        ::sigaction(SIGINT, &previousInt_, nullptr);
#endif
    }
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

  private:
#ifndef __EMSCRIPTEN__
    struct sigaction previousTerm_ = {};
    struct sigaction previousInt_ = {};
#endif
};

constexpr double kHeldChangesRetrySeconds = 1.0;
}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {}

App::~App() {
    // The scenes go before the window they may still hold GL objects of.
    engine_.reset();
    window_.reset();
    // The profile is closed with the engine's services; only then may another copy take it.
    PreferenceStore::Install(nullptr);
    profileLock_.reset();
}

void App::SetSceneRegistration(std::function<void()> registerScenes) {
    registerScenes_ = std::move(registerScenes);
}

void App::SetWindowFactory(WindowFactory factory) {
    windowFactory_ = std::move(factory);
}

void App::SetAudioDeviceFactory(AudioDeviceFactory factory) {
    audioFactory_ = std::move(factory);
}

void App::OnFocusChanged(std::function<void(bool focused)> handler) {
    focusHandler_ = std::move(handler);
}

// Hooks add up, unlike the setters above, where a second call replaces the first. They run in the
// order they were added.
void App::OnStarted(std::function<void(App&)> hook) {
    startedHooks_.push_back(std::move(hook));
}

// The default path names the profile file, so parent_path drops the file name and leaves its
// folder.
std::string App::ProfileDirectory(const AppOptions& options) {
    if (!options.profileDir.empty()) {
        return options.profileDir;
    }
    return PreferenceStore::DefaultProfilePath().parent_path().string();
}

// Returns "" or the reason the run must stop. The folder is made before the lock is taken on it,
// and the lock before the store is opened, so a refused second copy returns without opening the
// profile.
std::string App::InstallServices() {
    // Set first, so that the warnings logged below already follow the chosen level.
    Log::SetPrintLevel(options_.logLevel);

    const std::filesystem::path directory = ProfileDirectory(options_);
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        // The store itself falls back to memory and says so; the game still runs.
        Log::Warning("cannot make the profile folder " + directory.string() + ": " + error.message());
    }
    std::string refusal;
    profileLock_ = ProfileLock::Take(directory, refusal);
    // The text decides, not the pointer: a null lock with an empty refusal lets the run go on.
    if (!refusal.empty()) {
        return refusal;
    }
    PreferenceStore::Install(platform::OpenProfileStore(directory));

    if (options_.headless) {
        Device::Install(std::make_shared<RecordingDevice>());
    } else {
        Device::Install(platform::MakeWindowedDevice());
    }
    LocalClock::Install(std::make_shared<SystemLocalClock>());

    std::shared_ptr<AudioDevice> audio;
    if (!options_.headless && audioFactory_) {
        audio = audioFactory_();
    }
    // Also covers a factory that returned null, so a build whose sound output cannot be made still
    // runs, silently.
    AudioDevice::Install(audio ? audio : std::make_shared<NullAudioDevice>());

    if (options_.seed) {
        Random::Seed(*options_.seed);
    } else if (!options_.headless) {
        // Headless runs keep the fixed default seed so they repeat; play varies.
        Random::Seed(std::random_device{}());
    }
    return {};
}

// With no factory in a windowed run window_ stays null; OpenWindow turns that into the message the
// user sees.
void App::MakeWindow() {
    if (options_.headless) {
        window_ = std::make_unique<HeadlessWindow>();
    } else if (windowFactory_) {
        window_ = windowFactory_(options_);
    }
}

std::string App::OpenWindow() {
    if (!window_) {
        return "this build has no window; run with --headless";
    }
    window_->SetFocusHandler(focusHandler_);
    if (std::string why = window_->Create(options_); !why.empty()) {
        return "cannot open the window: " + why;
    }
    const glm::ivec2 size = window_->Size();
    engine_->Service<UiScreen>().SetSize(glm::vec2(size));
    if (options_.pixelsPerPoint) {
        engine_->Service<UiScreen>().SetPixelsPerPoint(*options_.pixelsPerPoint);
    }
    return {};
}

void App::AddAppSteps() {
    script_.AddStep("screenshot",
                    ScriptRunner::Step{1, 1, "screenshot FILE.png", [this](const ScriptLine& line) {
                                           const std::string why = window_->SaveScreenshot(line.args[0]);
                                           return why.empty() ? StepOutcome::Done() : StepOutcome::Fail(why);
                                       }});
    // Scene checks in a window: how much of a place the last frame really drew.
    ScriptRunner::Step drawn{1, 1, "drawn MIN",
                             [this](const ScriptLine& line) { return ExpectDrawn(std::stoi(line.args[0])); }};
    drawn.check = [](const ScriptLine& line) -> std::string {
        const std::string& count = line.args[0];
        const bool whole =
            !count.empty() && count.size() < 7 && count.find_first_not_of("0123456789") == std::string::npos;
        return whole ? "" : "drawn takes a whole number of mesh renderers, not \"" + count + "\"";
    };
    script_.AddStep("drawn", std::move(drawn));
    // What a window tells the game when the player leaves it (another window, a hidden tab) and
    // comes back: a headless run has no window to leave.
    ScriptRunner::Step focus{1, 1, "focus lost|gained", [this](const ScriptLine& line) {
                                 if (focusHandler_) {
                                     focusHandler_(line.args[0] == "gained");
                                 }
                                 return StepOutcome::Done();
                             }};
    focus.check = [](const ScriptLine& line) -> std::string {
        const std::string& state = line.args[0];
        return state == "lost" || state == "gained" ? ""
                                                    : "focus takes lost or gained, not \"" + state + "\"";
    };
    script_.AddStep("focus", std::move(focus));
}

StepOutcome App::ExpectDrawn(int minimum) const {
    const int drawn = window_->MeshRenderersDrawn();
    if (drawn < minimum) {
        return StepOutcome::Fail("the last frame drew " + std::to_string(drawn) +
                                 " mesh renderers, fewer than " + std::to_string(minimum));
    }
    return StepOutcome::Done();
}

// The engine has to exist before OpenWindow asks it for UiScreen and before a hook calls engine(),
// which dereferences the pointer.
std::string App::Start() {
    engine_ = std::make_unique<Engine>();
    // Made first, opened after the services: a window starts making what it needs meanwhile.
    MakeWindow();
    if (std::string why = InstallServices(); !why.empty()) {
        return why;
    }
    if (std::string why = OpenWindow(); !why.empty()) {
        return why;
    }
    AddAppSteps();
    for (auto& hook : startedHooks_) {
        hook(*this);
    }
    if (registerScenes_) {
        registerScenes_();
    }
    if (!options_.scriptPath.empty()) {
        if (std::string why = script_.LoadFile(options_.scriptPath); !why.empty()) {
            return why;
        }
        // Done ahead of LoadFirstScene, so that a step can set what the first scene reads while
        // loading, such as a preference or the random seed.
        if (script_.RunStepsBeforeScenes() == ScriptRunner::State::Failed) {
            return script_.failure();
        }
    }
    engine_->LoadFirstScene();
    if (engine_->SceneCount() == 0) {
        return "no scenes are registered";
    }
    return {};
}

// The first real-time frame has no earlier reading, which lastWallClock_ at 0 marks, so it gets
// options_.frameTime. Readings of 100.000 and then 100.020 give 1/60 and then 0.020 seconds.
double App::NextFrameTime() {
    if (!window_->Shows() || options_.fixedFrames) {
        return options_.frameTime;
    }
    const double now = WallClockSeconds();
    const double elapsed = lastWallClock_ > 0.0 ? now - lastWallClock_ : options_.frameTime;
    lastWallClock_ = now;
    return elapsed;
}

// False means only that saving failed; not yet due or already taken is true. The 1e-9 allows for
// rounding, since a sum of many 1/60 steps can land just under the time asked for.
bool App::TakeScheduledScreenshot(double elapsed) {
    if (options_.screenshotPath.empty() || screenshotTaken_ || elapsed + 1e-9 < options_.screenshotAt) {
        return true;
    }
    screenshotTaken_ = true;
    if (std::string why = window_->SaveScreenshot(options_.screenshotPath); !why.empty()) {
        std::cerr << why << "\n";
        return false;
    }
    Log::Info("screenshot saved to " + options_.screenshotPath);
    return true;
}

// A run that ends early is a success unless a loaded script still had steps to do.
int App::EndRun(const std::string& whyUnfinished) {
    if (!script_.loaded() || !script_.HasStepsLeft()) {
        return 0;
    }
    script_.Abort(whyUnfinished);
    std::cerr << script_.failure() << "\n";
    return 1;
}

std::optional<int> App::RunOneFrame() {
    if (script_.loaded()) {
        const ScriptRunner::State state = script_.BeforeFrame();
        if (state == ScriptRunner::State::Failed) {
            std::cerr << script_.failure() << "\n";
            return 1;
        }
        if (state == ScriptRunner::State::Finished) {
            return 0;
        }
    }
    if (!window_->PumpEvents()) {
        return EndRun("the window was closed before the script finished");
    }
    const double frame = NextFrameTime();
    engine_->RunFrame(frame);
    window_->RenderFrame();
    if (script_.loaded()) {
        script_.AfterFrame(GameClock::realFrameTime);
    }
    elapsed_ += frame;
    RetryHeldChangesWhenDue(frame);
    if (!TakeScheduledScreenshot(elapsed_)) {
        return 1;
    }
    if (const int signal = stopSignal; signal != 0) {
        Log::Info("asked to stop (signal " + std::to_string(signal) + "): closing the profile and ending");
        EndRun("the game was asked to stop before the script finished");
        return 128 + signal;
    }
    // A script cut short has not passed: say where it stood.
    if (options_.seconds && elapsed_ + 1e-9 >= *options_.seconds) {
        return EndRun("--seconds ran out before the script finished");
    }
    if (Device::Current().QuitRequested()) {
        return EndRun("the game quit before the script finished");
    }
    return std::nullopt;
}

void App::RetryHeldChangesWhenDue(double frame) {
    sinceRetry_ += frame;
    if (sinceRetry_ >= kHeldChangesRetrySeconds) {
        sinceRetry_ = 0.0;
        PreferenceStore::Current().RetryHeldChanges();
    }
}

int App::Run() {
    // An error thrown inside a routine ends in std::terminate, past any catch of ours; it is told
    // the same way. A terminate with no error in flight is a real crash and still aborts.
    const std::terminate_handler previous = std::set_terminate([] {
        if (const std::exception_ptr escaped = std::current_exception()) {
            std::string what = "an unknown error";
            try {
                std::rethrow_exception(escaped);
            } catch (const std::exception& error) {
                what = error.what();
            } catch (...) {
            }
            Log::Error("the game stopped on an error it could not handle: " + what);
            std::_Exit(1);
        }
        std::abort();
    });
    struct RestoreHandler {
        std::terminate_handler previous;
        ~RestoreHandler() { std::set_terminate(previous); }
    } restore{previous};
    const StopOnSignals stopOnSignals;
    try {
        if (std::string why = Start(); !why.empty()) {
            std::cerr << why << "\n";
            return 1;
        }
        return platform::RunMainLoop([this] { return RunOneFrame(); });
    } catch (const std::exception& error) {
        return StopOnEscapedError(error.what());
    } catch (...) {
        return StopOnEscapedError("an unknown error");
    }
}

int App::StopOnEscapedError(const std::string& what) {
    // The last resort: every change already written stays written, and the player and the log get
    // the reason instead of an abort.
    Log::Error("the game stopped on an error it could not handle: " + what);
    return 1;
}

}  // namespace engine
