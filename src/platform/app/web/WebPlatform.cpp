#include <emscripten.h>

#include <string_view>

#include "platform/app/Platform.h"
#include "platform/app/web/WebAudioDevice.h"
#include "platform/app/web/WebDevice.h"
#include "platform/app/web/WebGameServicesKeeper.h"
#include "platform/app/web/WebPageStorage.h"
#include "platform/app/web/WebPreferenceStore.h"
#include "platform/app/web/WebTestProbe.h"
#include "platform/app/web/WebWindow.h"

namespace engine::platform {

namespace {
// The frame the page's display refresh runs. Cleared when: never; the page runs one app.
std::function<std::optional<int>()> runFrame;

// The page learns how the run ended (the automation scripts' result): Module.onRunEnded.
// clang-format off
EM_JS(void, ReportRunEnded, (int status), {
    Module.exitStatus = status;
    if (Module.onRunEnded) Module.onRunEnded(status);
});
// clang-format on

void OneDisplayFrame() {
    if (const std::optional<int> status = runFrame()) {
        emscripten_cancel_main_loop();
        ReportRunEnded(*status);
    }
}
}  // namespace

std::shared_ptr<PreferenceStore> OpenProfileStore(const std::filesystem::path& /*directory*/) {
    return std::make_shared<WebPreferenceStore>();
}

std::shared_ptr<StoreImageKeeper> OpenGameServicesKeeper() {
    if (!WebPageStorage::Refusal().empty()) {
        return nullptr;
    }
    return std::make_shared<WebGameServicesKeeper>();
}

bool RunsInBrowser() {
    return true;
}

std::shared_ptr<Device> MakeWindowedDevice() {
    return std::make_shared<WebDevice>();
}

std::unique_ptr<AppWindow> MakeWindow() {
    return std::make_unique<WebWindow>();
}

std::shared_ptr<AudioDevice> OpenAudioDevice() {
    return WebAudioDevice::Open();
}

int RunMainLoop(std::function<std::optional<int>()> frame) {
    runFrame = std::move(frame);
    WebTestProbe::Link();
    // Frames follow the display; main() is left by unwinding, so the app on its stack lives on.
    emscripten_set_main_loop(OneDisplayFrame, 0, EM_TRUE);
    return 0;
}

}  // namespace engine::platform

// How the frames are paced: "display" (one a display refresh, as every player gets them) or
// "immediate" (the next frame as soon as the last one returns). Only the benchmarks ask for
// "immediate": a frame's time is then what the frame costs, not the refresh's interval, as it is
// on the desktop under a display that does not wait for one. Answers 0 once set; 1 for a name it
// does not know or before the main loop runs.
extern "C" EMSCRIPTEN_KEEPALIVE int sniper_frame_pacing(const char* pacing) {
    const std::string_view wanted = pacing ? pacing : "";
    if (wanted == "display") {
        return emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    }
    if (wanted == "immediate") {
        return emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    }
    return 1;
}
