#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/AppOptions.h"
#include "platform/app/AppWindow.h"
#include "platform/automation/ScriptRunner.h"

namespace engine {

class AudioDevice;
class Engine;
class ProfileLock;

// The application shell: owns the engine, installs the platform services
// (profile store, device, audio device, local clock), registers the scenes,
// loads the first one and runs the main loop: fixed frame time headless, real
// time in a window, with the automation script (if any) stepping between frames.
class App {
  public:
    using WindowFactory = std::function<std::unique_ptr<AppWindow>(const AppOptions&)>;
    using AudioDeviceFactory = std::function<std::shared_ptr<AudioDevice>()>;

    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    const AppOptions& options() const { return options_; }
    Engine& engine() { return *engine_; }
    ScriptRunner& script() { return script_; }
    AppWindow* window() { return window_.get(); }

    // Called once, before the first scene loads (content::RegisterGameScenes).
    void SetSceneRegistration(std::function<void()> registerScenes);
    // Makes the window for a non-headless run (the SDL backend). Without one a
    // windowed run is refused with a message.
    void SetWindowFactory(WindowFactory factory);
    // Makes the sound output for a non-headless run (the mixer device); without
    // one, or headless, the null device records what plays.
    void SetAudioDeviceFactory(AudioDeviceFactory factory);
    // Called by windows that know when the player leaves the app (a hidden browser tab)
    // and comes back; the game pauses a running mission here.
    void OnFocusChanged(std::function<void(bool focused)> handler);
    // Runs right after the services are installed and before the scenes
    // register: where the game installs its hooks and extra script steps.
    void OnStarted(std::function<void(App&)> hook);

    // Runs the app to the end. Returns the process exit status. Nothing thrown inside gets past
    // it: an error that escapes the game is logged and the run ends with status 1. SIGTERM or
    // SIGINT ends the run after the current frame, as cleanly as any other end, with status
    // 128 + the signal. In the
    // browser it returns once the first frame is scheduled; the page is told the status when
    // the run ends.
    int Run();

    // Where the profile lives: --profile DIR, else $XDG_DATA_HOME/sniper, else
    // ~/.local/share/sniper.
    static std::string ProfileDirectory(const AppOptions& options);

  private:
    std::string Start();
    std::string InstallServices();
    void MakeWindow();
    std::string OpenWindow();
    void AddAppSteps();
    // One pass of the main loop; an exit status once the run is over.
    std::optional<int> RunOneFrame();
    StepOutcome ExpectDrawn(int minimum) const;
    int StopOnEscapedError(const std::string& what);
    // The exit status when the run ends before the script does: 0 unless steps were left.
    int EndRun(const std::string& whyUnfinished);
    double NextFrameTime();
    bool TakeScheduledScreenshot(double elapsed);
    // Asks the profile, about once a second of play, to try the changes its disk held back.
    void RetryHeldChangesWhenDue(double frame);

    AppOptions options_;
    // Held while the app runs. Cleared when: the app ends.
    std::unique_ptr<ProfileLock> profileLock_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<AppWindow> window_;
    ScriptRunner script_;
    std::function<void()> registerScenes_;
    WindowFactory windowFactory_;
    AudioDeviceFactory audioFactory_;
    std::vector<std::function<void(App&)>> startedHooks_;
    std::function<void(bool)> focusHandler_;
    // Cleared when: never; one run per App.
    bool screenshotTaken_ = false;
    double lastWallClock_ = 0.0;
    // Seconds of frames run. Cleared when: never; one run per App.
    double elapsed_ = 0.0;
    // Seconds of frames since the profile last retried held changes.
    double sinceRetry_ = 0.0;
};

}  // namespace engine
