#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/app/AppWindow.h"

namespace engine {

class AudioDevice;
class Device;
class PreferenceStore;
class StoreImageKeeper;

// What differs between the desktop and the browser. Each build links one implementation
// (DesktopPlatform.cpp or WebPlatform.cpp), so the rest of the app reads the same on both.
namespace platform {

// The player's profile kept in `directory` (the desktop file) or in the browser's storage.
std::shared_ptr<PreferenceStore> OpenProfileStore(const std::filesystem::path& directory);
// Where the game-services records are kept when they have no file of their own: the page's
// storage in the browser; nowhere (null) on the desktop, where a run without a profile file keeps
// them in memory.
std::shared_ptr<StoreImageKeeper> OpenGameServicesKeeper();
// Whether this build is the one that runs in a web page.
bool RunsInBrowser();
// The device of a run with a window: links open in the browser (a new tab on the web).
std::shared_ptr<Device> MakeWindowedDevice();
std::unique_ptr<AppWindow> MakeWindow();
// Sound output, or nullptr (with a warning logged) to play in silence.
std::shared_ptr<AudioDevice> OpenAudioDevice();
// Runs `frame` until it returns an exit status, and returns that status. In the browser the
// page's display refresh calls it, this returns at once, and the status goes to the page.
int RunMainLoop(std::function<std::optional<int>()> frame);

}  // namespace platform
}  // namespace engine
