#include <SDL.h>

#include "platform/app/Platform.h"
#include "platform/app/desktop/DesktopDevice.h"
#include "platform/app/desktop/OpeningAudioDevice.h"
#include "platform/app/desktop/SdlAudioDevice.h"
#include "platform/app/desktop/SdlSubsystems.h"
#include "platform/app/desktop/SdlWindow.h"
#include "platform/gameservices/GameServicesStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace engine::platform {

std::shared_ptr<PreferenceStore> OpenProfileStore(const std::filesystem::path& directory) {
    return std::make_shared<SqlitePreferenceStore>(PreferenceStore::ProfilePathIn(directory));
}

std::shared_ptr<StoreImageKeeper> OpenGameServicesKeeper() {
    return nullptr;
}

bool RunsInBrowser() {
    return false;
}

std::shared_ptr<Device> MakeWindowedDevice() {
    return std::make_shared<DesktopDevice>();
}

std::unique_ptr<AppWindow> MakeWindow() {
    return std::make_unique<SdlWindow>();
}

std::shared_ptr<AudioDevice> OpenAudioDevice() {
    // The sound opens beside the window's GL context: it starts once the window's video has.
    return std::make_shared<OpeningAudioDevice>([](const std::stop_token& stop) {
        OpeningAudioDevice::Opened opened;
        if (SdlSubsystems::WaitForVideo(stop)) {
            const auto turn = SdlSubsystems::Turn();
            opened.device = SdlAudioDevice::Open(opened.warning);
        }
        // SDL keeps its error text per thread, and frees it only for threads of its own making.
        SDL_TLSCleanup();
        return opened;
    });
}

int RunMainLoop(std::function<std::optional<int>()> frame) {
    for (;;) {
        if (const std::optional<int> status = frame()) {
            return *status;
        }
    }
}

}  // namespace engine::platform
