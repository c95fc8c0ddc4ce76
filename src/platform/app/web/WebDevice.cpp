#include "platform/app/web/WebDevice.h"

#include <emscripten.h>

#include "platform/app/SafeAddress.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
// "noopener": the opened page gets no handle on the game's tab.
// clang-format off
EM_JS(int, OpenInNewTab, (const char* address), {
    const opened = window.open(UTF8ToString(address), "_blank", "noopener");
    Module.openedUrls = (Module.openedUrls || []).concat([UTF8ToString(address)]);
    return opened ? 1 : 0;
});
// clang-format on
// clang-format off
EM_JS(void, VibrateBriefly, (), {
    if (navigator.vibrate) navigator.vibrate(100);
});
// clang-format on
// clang-format off
EM_JS(int, PageHasTouch, (), {
    return (navigator.maxTouchPoints > 0 || "ontouchstart" in window) ? 1 : 0;
});
// clang-format on
}  // namespace

void WebDevice::OpenUrl(const std::string& address) {
    RecordingDevice::OpenUrl(address);
    if (!IsWebAddress(address)) {
        Log::Info("not opening " + address + " in the browser (not a web address)");
        return;
    }
    // A blocked pop-up gives no window; window.open with noopener also answers null when it
    // did open, so nothing is concluded from it.
    OpenInNewTab(address.c_str());
}

bool WebDevice::HasTouchScreen() const {
    return PageHasTouch() != 0;
}

void WebDevice::Vibrate() {
    RecordingDevice::Vibrate();
    VibrateBriefly();
}

}  // namespace engine
