// The real game in a window: start-up to the first drawn main menu (with the
// start-up delay at 0), then frame times in a mission at quality 0, 3 and 5 and the
// peak memory of the run. Run under `xvfb-run -a -s "-screen 0 1280x720x24"`;
// without a display it uses SDL's offscreen driver. Options:
//   --mission N   zero-based mission index to measure (default 0)
//   --frames N    frames measured per quality level (default 300)
//   --shots DIR   a screenshot per quality level
//   --quality Q   measure this level only (repeatable; default 0, 3 and 5); the peak
//                 memory then is that of a mission played at that level
//   --adaptive on|off  the adaptive render scale (default off, the desktop's own default); on,
//                 each level first plays 480 frames for the scale to settle
// Under callgrind, start with instrumentation off and only the measured frames are counted, the
// rasteriser's threads with them (the instructions a frame costs, whatever the machine's load):
//   valgrind --tool=callgrind --instr-atstart=no --smc-check=all-non-file bench_render_game ...
// Prints `render_game startup_ms=...`, one `render_game mission=M quality=Q ...` line per
// level and `render_game peak_rss_mb=...`.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "content/gameplay/GameplayScene.h"
#include "content/menus/MenusScene.h"
#include "content/startup/StartupScene.h"
#include "frontend/Splash.h"
#include "platform/app/App.h"
#include "platform/app/desktop/SdlWindow.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Environment.h"

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point kLaunch = Clock::now();

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Processor time of every thread of the process (the rasteriser's included), in milliseconds:
// on a shared machine it moves far less with the load than the wall clock does.
double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(share * double(values.size() - 1) + 0.5))];
}

double Mean(const std::vector<double>& values) {
    double sum = 0.0;
    for (double v : values) {
        sum += v;
    }
    return values.empty() ? 0.0 : sum / double(values.size());
}

// The SDL window, timing whole frames (from one presented frame to the next) while asked to.
class TimedWindow final : public engine::AppWindow {
  public:
    std::string Create(const engine::AppOptions& options) override {
        const Clock::time_point start = Clock::now();
        std::string why = inner.Create(options);
        windowMs = MillisecondsSince(start);
        return why;
    }
    bool PumpEvents() override { return inner.PumpEvents(); }
    void RenderFrame() override {
        inner.RenderFrame();
        glFinish();
        const Clock::time_point now = Clock::now();
        if (firstFrameMs < 0) {
            firstFrameMs = MillisecondsSince(kLaunch);
        }
        if (startupMs < 0 && engine::Engine::Get().activeScene() &&
            engine::Engine::Get().activeScene()->name() == "Menus") {
            startupMs = MillisecondsSince(kLaunch);
        }
        if (recording && frames.empty()) {
            recordingCpuMs = ProcessCpuMs();
        }
        if (recording) {
            frames.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        }
        last = now;
    }
    std::string SaveScreenshot(const std::string& path) override { return inner.SaveScreenshot(path); }
    glm::ivec2 Size() const override { return inner.Size(); }
    bool Shows() const override { return true; }

    engine::SdlWindow inner;
    double startupMs = -1;
    double firstFrameMs = -1;  // the loading screen
    double windowMs = -1;      // opening the window and readying the renderer
    bool recording = false;
    std::vector<double> frames;
    double recordingCpuMs = 0;  // the process's processor time when the first measured frame ended
    Clock::time_point last = Clock::now();
};

void RegisterScenesWithoutStartupDelay() {
    engine::RegisterScene("Startup", [](engine::SceneSteps& steps) {
        content::BuildStartupScene(steps);
        steps.Add([](engine::Scene& scene) {
            for (const auto& root : scene.roots()) {
                if (Splash* splash = root->GetComponentInChildren<Splash>(true)) {
                    splash->startDelay = 0;
                }
            }
        });
    });
    engine::RegisterScene("Menus", content::BuildMenusScene);
    engine::RegisterScene("StoryOne_Levels", content::BuildGameplayScene);
}

// `measure QUALITY`: switches the quality, lets a few frames settle (uploads, the
// shadow map), times `frames` frames and prints their 10th percentile (the closest reading of
// an idle machine's frame on a shared one), median and 99th percentile.
engine::ScriptRunner::Step MeasureStep(TimedWindow*& window, int mission, int frames, int settle) {
    return engine::ScriptRunner::Step{
        1, 1, "measure QUALITY", [&window, mission, frames, settle](const engine::ScriptLine& line) {
            const int quality = std::atoi(line.args[0].c_str());
            engine::Device::Current().SetQualityLevel(quality);
            window->frames.clear();
            auto seen = std::make_shared<int>(0);
            TimedWindow* timed = window;
            engine::StepOutcome outcome;
            outcome.frames = settle + frames;
            outcome.eachFrame = [timed, seen, settle] {
                timed->recording = ++*seen > settle;
                if (*seen == settle + 1) {
                    CALLGRIND_START_INSTRUMENTATION;
                }
            };
            outcome.then = [timed, quality, mission]() -> std::string {
                CALLGRIND_STOP_INSTRUMENTATION;
                timed->recording = false;
                const double cpuMs = timed->frames.size() > 1 ? (ProcessCpuMs() - timed->recordingCpuMs) /
                                                                    double(timed->frames.size() - 1)
                                                              : 0.0;
                const auto stats = timed->inner.renderer().stats();
                std::printf(
                    "render_game mission=%d quality=%d adaptive=%s frames=%zu p10_ms=%.2f median_ms=%.2f "
                    "mean_ms=%.2f p99_ms=%.2f cpu_ms=%.2f "
                    "target=%dx%d scale=%.2f "
                    "draws=%d scene_draws=%d ui_draws=%d triangles=%d mesh_renderers_after_culling=%d\n",
                    mission + 1, quality, engine::RenderSettings::Current().adaptiveScale ? "on" : "off",
                    timed->frames.size(), Percentile(timed->frames, 0.1), Percentile(timed->frames, 0.5),
                    Mean(timed->frames), Percentile(timed->frames, 0.99), cpuMs, stats.target.x,
                    stats.target.y, stats.adaptiveScale, stats.sceneDrawCalls + stats.uiDrawCalls,
                    stats.sceneDrawCalls, stats.uiDrawCalls, stats.sceneTriangles,
                    stats.meshRenderersAfterCulling);
                return "";
            };
            return outcome;
        }};
}

}  // namespace

int main(int argc, char** argv) {
    int mission = 0;
    int frames = 300;
    std::string shots;
    std::vector<int> qualities;
    bool adaptive = false;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--mission")) {
            mission = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--frames")) {
            frames = std::max(10, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--shots")) {
            shots = argv[++i];
        } else if (!std::strcmp(argv[i], "--quality")) {
            qualities.push_back(std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--adaptive")) {
            adaptive = !std::strcmp(argv[++i], "on");
        }
    }
    if (qualities.empty()) {
        qualities = {0, 3, 5};
    }
    if (!std::getenv("DISPLAY")) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    // A folder of its own, so runs side by side (a second build, a run under callgrind) do not
    // share a profile.
    const auto folder =
        std::filesystem::temp_directory_path() / ("sniper-bench-render-game-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string script = "wait 1\nexpect scene Menus\nset-pref int CurrentLevelOfStoryOne " +
                         std::to_string(mission) + "\nload StoryOne_Levels\nwait 3\nclick \"OK\"\nwait 1\n";
    for (int quality : qualities) {
        script += "measure " + std::to_string(quality) + "\n";
        if (!shots.empty()) {
            script += "screenshot " + shots + "/render_game_q" + std::to_string(quality) + ".png\n";
        }
    }
    std::ofstream(folder / "script.txt") << script;

    engine::AppOptions options;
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
    app.SetSceneRegistration(RegisterScenesWithoutStartupDelay);
    app.OnStarted([&](engine::App& started) {
        // A player who plays at one level had the mission built at it (quality 0 thins a place).
        if (qualities.size() == 1) {
            engine::Device::Current().SetQualityLevel(qualities.front());
        }
        // This bench plays without the game's start-up, which would copy the profile's choice.
        engine::RenderSettings::Current().adaptiveScale = adaptive;
        // Eight seconds at the slowest frames measured (60 ms) is time for every step down.
        const int settle = adaptive ? 480 : 20;
        started.script().AddStep("measure", MeasureStep(window, mission, frames, settle));
    });
    const int status = app.Run();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("render_game startup_ms=%.0f window_ms=%.0f first_frame_ms=%.0f\n",
                window ? window->startupMs : -1.0, window ? window->windowMs : -1.0,
                window ? window->firstFrameMs : -1.0);
    std::printf("render_game peak_rss_mb=%.1f\n", double(usage.ru_maxrss) / 1024.0);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
