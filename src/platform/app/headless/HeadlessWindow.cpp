#include "platform/app/headless/HeadlessWindow.h"

namespace engine {

std::string HeadlessWindow::Create(const AppOptions&) {
    // The UI lays out on the reference canvas exactly, so scripts see the
    // same rects on every machine.
    size_ = {1280, 720};
    return {};
}

std::string HeadlessWindow::SaveScreenshot(const std::string& path) {
    return "cannot save " + path + ": there is no window (run without --headless, under xvfb-run if need be)";
}

}  // namespace engine
