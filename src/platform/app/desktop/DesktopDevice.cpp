/*
 * Opens web addresses through SDL and reports whether SDL sees a touch device.
 */
#include "platform/app/desktop/DesktopDevice.h"

#include <SDL.h>

#include "platform/app/SafeAddress.h"
#include "platform/core/Log.h"

namespace engine {

bool DesktopDevice::IsWebAddress(const std::string& address) {
    // The `engine::` prefix picks the free function; without it this member would call itself.
    return engine::IsWebAddress(address);
}

bool DesktopDevice::HasTouchScreen() const {
    return SDL_GetNumTouchDevices() > 0;
}

void DesktopDevice::OpenUrl(const std::string& address) {
    // Runs before the check, so refused addresses reach the base class too.
    RecordingDevice::OpenUrl(address);
    if (!IsWebAddress(address)) {
        Log::Info("not opening " + address + " on the desktop (not a web address)");
        return;
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Warning("cannot open " + address + ": " + SDL_GetError());
    }
}

}  // namespace engine
