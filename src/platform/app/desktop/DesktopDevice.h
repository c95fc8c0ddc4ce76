#pragma once

#include <string>

#include "platform/core/Device.h"

namespace engine {

// The device of a windowed desktop run: records like the headless one, and
// really opens web addresses in the user's browser. Store addresses
// ("market://...") have no desktop handler and are only recorded.
class DesktopDevice final : public RecordingDevice {
  public:
    void OpenUrl(const std::string& address) override;
    bool HasTouchScreen() const override;

    // Only plain web addresses go to the system: an address from a data file
    // must never become a local file, a command or another program's scheme.
    static bool IsWebAddress(const std::string& address);
};

}  // namespace engine
