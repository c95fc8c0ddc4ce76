// Frame times of the GL renderer at 1280x720 for the quality levels 0, 3 and 5, and the
// peak memory of the run. Run under `xvfb-run -a -s "-screen 0 1280x720x24"` (or with
// SDL_VIDEODRIVER=offscreen). Prints one line per level:
//   render_frames quality=Q frames=N median_ms=... p99_ms=... target=WxH
// then `peak_rss_mb=...`. --shots DIR writes a screenshot per level there.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/app/desktop/SdlWindow.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderShowcase.h"
#include "platform/ui/Canvas.h"

namespace {

// Nearest-rank percentile, taken by value so sorting leaves the caller's samples in their order.
// With 240 samples, a share of 0.99 gives 0.99 * 239 + 0.5 = 237.11, so index 237. The list must
// not be empty, as size() - 1 would wrap around; main keeps at least 10 samples per level.
double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(share * double(values.size() - 1) + 0.5));
    return values[at];
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 240;
    int rows = 10;
    std::string shots;
    // Options come as name and value pairs, hence the step of two; a last name without a value is
    // ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--frames")) {
            frames = std::max(10, std::atoi(argv[i + 1]));
        } else if (!std::strcmp(argv[i], "--rows")) {
            rows = std::max(1, std::atoi(argv[i + 1]));
        } else if (!std::strcmp(argv[i], "--shots")) {
            shots = argv[i + 1];
        }
    }
    if (!std::getenv("DISPLAY")) {
        // The final 0 keeps a driver the caller has already chosen in the environment. This has to
        // happen before the window is created, when SDL picks its driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    engine::Engine engine;
    auto device = std::make_shared<engine::RecordingDevice>();
    engine::Device::Install(device);
    engine.RegisterScene("Showcase", [rows](engine::SceneSteps& steps) {
        steps.Add([rows](engine::Scene& scene) { render_showcase::Build(scene, rows); });
    });
    engine.LoadFirstScene();

    engine::SdlWindow window;
    engine::AppOptions options;
    // Create returns an empty string on success and the reason otherwise.
    if (std::string why = window.Create(options); !why.empty()) {
        std::fprintf(stderr, "render_frames: %s\n", why.c_str());
        return 1;
    }
    engine::Service<engine::UiScreen>().SetSize(glm::vec2(window.Size()));
    for (int quality : {0, 3, 5}) {
        device->SetQualityLevel(quality);
        std::vector<double> times;
        // The first 20 frames after a quality switch run untimed, so exactly `frames` samples are
        // kept.
        for (int f = 0; f < frames + 20; ++f) {
            const auto start = std::chrono::steady_clock::now();
            window.PumpEvents();
            // The step is fixed however long the frame took, and the pan below depends on f alone,
            // so each level is measured over the same camera path.
            engine.RunFrame(1.0 / 60.0);
            // A slow pan, so culling and shadows change from frame to frame as in play.
            if (engine::Camera* camera = engine::Camera::Main()) {
                camera->node().SetEulerAngles({4.0f, std::sin(float(f) * 0.02f) * 25.0f, 0});
            }
            window.RenderFrame();
            // Waits until the GL commands are complete; without it the clock could stop while
            // drawing was still queued.
            glFinish();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (f >= 20) {
                times.push_back(ms);
            }
        }
        const auto stats = window.renderer().stats();
        std::printf("render_frames quality=%d frames=%d median_ms=%.2f p99_ms=%.2f target=%dx%d draws=%d\n",
                    quality, frames, Percentile(times, 0.5), Percentile(times, 0.99), stats.target.x,
                    stats.target.y, stats.sceneDrawCalls + stats.uiDrawCalls);
        if (!shots.empty()) {
            const std::string path = shots + "/render_q" + std::to_string(quality) + ".png";
            // A failed screenshot is reported, but the remaining levels still run.
            if (std::string why = window.SaveScreenshot(path); !why.empty()) {
                std::fprintf(stderr, "render_frames: %s\n", why.c_str());
            }
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes, so 204800 prints as 200.0. It is the peak of the whole
    // process, across all three levels.
    std::printf("peak_rss_mb=%.1f\n", double(usage.ru_maxrss) / 1024.0);
    return 0;
}
