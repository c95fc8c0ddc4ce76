#include "platform/core/Device.h"

#include "platform/core/AppStatics.h"

namespace engine {
namespace {
// Cleared when: an app starts (a fresh recording device until the app installs its own).
std::shared_ptr<Device>& installed() {
    static std::shared_ptr<Device> device = std::make_shared<RecordingDevice>();
    return device;
}
AppStatics::OnAppStart resetDevice{[] { installed() = std::make_shared<RecordingDevice>(); }};
}  // namespace

Device& Device::Current() {
    return *installed();
}

void Device::Install(std::shared_ptr<Device> device) {
    installed() = device ? std::move(device) : std::make_shared<RecordingDevice>();
}

}  // namespace engine
