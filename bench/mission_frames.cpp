// The real game headless, timing mission frames: how many times faster than real time a mission
// simulates. Two measurements, each a scripted run through the game's own scenes and hooks:
//   --play SECONDS   plays the mission's win script (tests/e2e/mNN_win_*.txt) from the briefing's
//                    "OK" on, then lets the game run until SECONDS of game time have passed since
//                    then (default 90)
//   --steady SECONDS the mission after its briefing with nobody touching anything: the steady frame
// Other options: --mission N (one-based, default 20), --script FILE (the win script to play; by
// default the mission's plain one, m20_win_convoy.txt for mission 20).
// Prints one `mission_frames mission=M phase=... frames=N game_s=... wall_s=... ratio=...
// median_us=... p99_us=...` line per measured phase.
//
// Under callgrind, start with instrumentation off and the measured frames alone are counted:
//   valgrind --tool=callgrind --instr-atstart=no bench_mission_frames --steady 5
// then divide the instructions of the run by the printed frames.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "content/startup/GameScenes.h"
#include "mission/GameStateManager.h"
#include "platform/app/App.h"
#include "platform/app/headless/HeadlessWindow.h"
#include "platform/automation/AimStep.h"
#include "platform/automation/HoldSteps.h"
#include "platform/core/GameClock.h"
#include "platform/weaponkit/BulletCamera.h"

namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(share * double(values.size() - 1) + 0.5))];
}

// The headless window, timing each frame from one drawn (here: not drawn) frame to the next, which
// takes in the script's step and the whole engine frame.
class TimedWindow final : public engine::AppWindow {
  public:
    std::string Create(const engine::AppOptions& options) override { return inner.Create(options); }
    bool PumpEvents() override { return inner.PumpEvents(); }
    void RenderFrame() override {
        const Clock::time_point now = Clock::now();
        if (recording) {
            frames.push_back(std::chrono::duration<double, std::micro>(now - last).count());
            gameSeconds += engine::GameClock::realFrameTime;
        }
        last = now;
    }
    std::string SaveScreenshot(const std::string& path) override { return inner.SaveScreenshot(path); }
    glm::ivec2 Size() const override { return inner.Size(); }
    bool Shows() const override { return false; }

    void Begin() {
        frames.clear();
        gameSeconds = 0.0;
        recording = true;
        last = Clock::now();
        CALLGRIND_START_INSTRUMENTATION;
    }
    void End(int mission, const std::string& phase) {
        CALLGRIND_STOP_INSTRUMENTATION;
        recording = false;
        double wall = 0.0;
        for (double us : frames) {
            wall += us;
        }
        wall *= 1e-6;
        std::printf(
            "mission_frames mission=%d phase=%s frames=%zu game_s=%.2f wall_s=%.4f ratio=%.0f median_us=%.2f "
            "p99_us=%.2f\n",
            mission, phase.c_str(), frames.size(), gameSeconds, wall, wall > 0 ? gameSeconds / wall : 0.0,
            Percentile(frames, 0.5), Percentile(frames, 0.99));
        std::fflush(stdout);
    }

    engine::HeadlessWindow inner;
    bool recording = false;
    std::vector<double> frames;
    double gameSeconds = 0.0;  // unscaled frame time of the recorded frames
    Clock::time_point last = Clock::now();
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The mission's plain win script: of its win scripts, the one with the shortest name (variants
// such as a win after a miss add to the name).
std::filesystem::path WinScriptOf(int mission) {
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "m%02d_win_", mission);
    std::filesystem::path best;
    for (const auto& entry : std::filesystem::directory_iterator(SNIPER_SOURCE_DIR "/tests/e2e")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) &&
            (best.empty() || name.size() < best.filename().string().size() ||
             (name.size() == best.filename().string().size() && name < best.filename()))) {
            best = entry.path();
        }
    }
    return best;
}

// The script up to its briefing's "OK", as written (menus, profile values, the scene load).
std::string UpToBriefing(const std::string& script, std::string& rest) {
    const std::string ok = "click \"OK\"\n";
    const size_t at = script.find(ok);
    if (at == std::string::npos) {
        rest.clear();
        return script;
    }
    rest = script.substr(at + ok.size());
    return script.substr(0, at + ok.size());
}

}  // namespace

int main(int argc, char** argv) {
    int mission = 20;
    double play = 90.0;
    double steady = 0.0;
    std::filesystem::path scriptPath;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--mission")) {
            mission = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--play")) {
            play = std::atof(argv[++i]);
        } else if (!std::strcmp(argv[i], "--steady")) {
            steady = std::atof(argv[++i]);
            play = 0.0;
        } else if (!std::strcmp(argv[i], "--script")) {
            scriptPath = argv[++i];
        }
    }
    if (scriptPath.empty()) {
        scriptPath = WinScriptOf(mission);
    }
    std::string rest;
    const std::string opening = UpToBriefing(ReadFile(scriptPath), rest);
    if (opening.empty() || rest.empty()) {
        std::fprintf(stderr, "mission_frames: no win script with a briefing \"OK\" for mission %d (%s)\n",
                     mission, scriptPath.string().c_str());
        return 2;
    }
    std::string script = opening;
    if (steady > 0.0) {
        script += "measure-begin\nwait " + std::to_string(steady) + "\nmeasure-end steady\n";
    } else {
        // The play's own checks stay: a run that no longer wins is not the run we meant to time.
        script += "measure-begin\n" + rest + "measure-end play " + std::to_string(play) + "\n";
    }

    // One folder per run: two runs side by side (two missions, or two builds compared) must not
    // read each other's script or profile.
    const auto folder =
        std::filesystem::temp_directory_path() / ("sniper-bench-mission-frames-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "script.txt") << script;

    engine::AppOptions options;
    // Not `headless`: that makes the shell's own window, and this one times the frames. It does not
    // show, so frames keep the fixed frame time; the seed is the headless default, so runs repeat.
    options.seed = 5489u;
    options.profileDir = (folder / "profile").string();
    options.scriptPath = (folder / "script.txt").string();
    options.logLevel = engine::Log::Level::Warning;
    engine::App app(options);
    TimedWindow* window = nullptr;
    app.SetWindowFactory([&window](const engine::AppOptions&) {
        auto made = std::make_unique<TimedWindow>();
        window = made.get();
        return made;
    });
    app.OnStarted([&](engine::App& started) {
        engine::BulletCamera::playIsLive = [] { return GameStateManager::isGameRunning; };
        engine::AddAimStep(started.script());
        engine::AddHoldSteps(started.script());
        started.script().AddStep(
            "measure-begin",
            engine::ScriptRunner::Step{0, 0, "measure-begin", [&window](const engine::ScriptLine&) {
                                           window->Begin();
                                           return engine::StepOutcome::Done();
                                       }});
        started.script().AddStep(
            "measure-end",
            engine::ScriptRunner::Step{
                1, 2, "measure-end PHASE [SECONDS]", [&window, mission](const engine::ScriptLine& line) {
                    const double until = line.args.size() > 1 ? std::atof(line.args[1].c_str()) : 0.0;
                    const std::string phase = line.args[0];
                    engine::StepOutcome outcome =
                        engine::StepOutcome::Seconds(std::max(0.0, until - window->gameSeconds));
                    outcome.then = [&window, mission, phase] {
                        window->End(mission, phase);
                        return std::string();
                    };
                    return outcome;
                }});
    });
    app.SetSceneRegistration(content::RegisterGameScenes);
    const int status = app.Run();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
