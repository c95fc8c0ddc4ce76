#pragma once

#include <string>

#include "platform/core/Device.h"

namespace engine {

// The device of the browser build: records like the headless one, opens web addresses in a
// new tab (never in the game's own), and vibrates where the browser can. Store addresses
// ("market://...") have no handler in a browser and are only recorded.
class WebDevice final : public RecordingDevice {
  public:
    void OpenUrl(const std::string& address) override;
    void Vibrate() override;
};

}  // namespace engine
