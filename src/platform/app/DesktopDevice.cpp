#include "platform/app/DesktopDevice.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace engine {

bool DesktopDevice::IsWebAddress(const std::string& address) {
    const bool web = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
    if (!web) {
        return false;
    }
    for (unsigned char c : address) {
        // Blanks, controls and quotes have no place in an address and are how one is abused.
        if (c <= 0x20 || c == 0x7F || c == '"' || c == '\'' || c == '`' || c == '\\') {
            return false;
        }
    }
    return true;
}

void DesktopDevice::OpenUrl(const std::string& address) {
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
