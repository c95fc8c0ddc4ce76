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

// What differs between the desktop and the browser. Each build links one implementation
// (DesktopPlatform.cpp or WebPlatform.cpp), so the rest of the app reads the same on both.
namespace platform {

// The player's profile kept in `directory` (the desktop file) or in the browser's storage.
std::shared_ptr<PreferenceStore> OpenProfileStore(const std::filesystem::path& directory);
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
