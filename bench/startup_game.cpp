// Start-up of the game as it ships, in a window, with the splash's start-up delay at 0:
// the same data checks, sound device, desktop device, hooks and scenes as the game's
// own main (content::CheckShippedData and content::SetUpGame). The program starts itself `--runs N` times
// (default 15), each on a fresh profile, and times each from just before it starts the process to its first
// drawn main menu, so loading the program and its libraries counts too. Prints `startup_game runs=N
// median_ms=... min_ms=... max_ms=...`. Run under `xvfb-run -a -s "-screen 0 1280x720x24"`; without a display
// it uses SDL's offscreen driver. SDL_AUDIODRIVER=disk (with SDL_DISKAUDIOFILE=/dev/null) gives a machine
// without a sound card a device that really mixes.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "content/gameplay/GameplayScene.h"
#include "content/menus/MenusScene.h"
#include "content/startup/GameStart.h"
#include "content/startup/StartupScene.h"
#include "frontend/Splash.h"
#include "platform/app/App.h"
#include "platform/app/AppOptions.h"
#include "platform/app/desktop/SdlWindow.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace {

constexpr const char* kChildFlag = "--startup-child";

double EpochMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The game's window, ending the run on its first drawn main menu.
class MenuStopwatch final : public engine::AppWindow {
  public:
    std::string Create(const engine::AppOptions& options) override { return inner.Create(options); }
    bool PumpEvents() override { return inner.PumpEvents(); }
    void RenderFrame() override {
        inner.RenderFrame();
        const engine::Scene* scene = engine::Engine::Get().activeScene();
        if (scene && scene->name() == "Menus") {
            glFinish();
            std::printf("%.3f\n", EpochMs());
            std::fflush(stdout);
            std::_Exit(0);  // only the start-up is measured; what a normal exit does is not
        }
    }
    std::string SaveScreenshot(const std::string& path) override { return inner.SaveScreenshot(path); }
    glm::ivec2 Size() const override { return inner.Size(); }
    bool Shows() const override { return true; }

    engine::SdlWindow inner;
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

// Starts this program as the game with a fresh profile; the milliseconds to its first drawn menu.
double TimeOneStart(const std::string& profile) {
    int out[2];
    if (pipe(out) != 0) {
        return -1.0;
    }
    const double started = EpochMs();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl("/proc/self/exe", "bench_startup_game", kChildFlag, "--profile", profile.c_str(), "--log-level",
              "error", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<size_t>(got));
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return text.empty() ? -1.0 : std::atof(text.c_str()) - started;
}

int TimeStarts(int runs) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("sniper-bench-startup-" + std::to_string(getpid()));
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const double ms = TimeOneStart((folder / ("profile" + std::to_string(run))).string());
        if (ms < 0.0) {
            std::fprintf(stderr, "startup_game: run %d drew no main menu\n", run);
            std::filesystem::remove_all(folder);
            return 1;
        }
        times.push_back(ms);
    }
    std::filesystem::remove_all(folder);
    std::sort(times.begin(), times.end());
    std::printf("startup_game runs=%d median_ms=%.0f min_ms=%.0f max_ms=%.0f all=", runs,
                times[times.size() / 2], times.front(), times.back());
    for (double ms : times) {
        std::printf(" %.0f", ms);
    }
    std::printf("\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], kChildFlag) != 0) {
        int runs = 15;
        for (int i = 1; i + 1 < argc; ++i) {
            if (!std::strcmp(argv[i], "--runs")) {
                runs = std::max(1, std::atoi(argv[++i]));
            }
        }
        if (!std::getenv("DISPLAY")) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        return TimeStarts(runs);
    }
    // The child: the game's own start-up, less the flag that made it one.
    --argc;
    ++argv;
    argv[0] = const_cast<char*>("bench_startup_game");
    engine::AppOptions options;
    if (auto status = engine::AppOptions::Parse(argc, argv, options)) {
        return *status;
    }
    try {
        content::CheckShippedData();
    } catch (const std::exception& error) {
        std::cerr << "startup_game: " << error.what() << "\n";
        return 1;
    }
    engine::App app(options);
    content::SetUpGame(app);
    app.SetWindowFactory([](const engine::AppOptions&) { return std::make_unique<MenuStopwatch>(); });
    app.SetSceneRegistration(RegisterScenesWithoutStartupDelay);
    return app.Run();
}
