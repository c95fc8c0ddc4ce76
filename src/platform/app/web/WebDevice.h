#pragma once

#include <string>

#include "platform/core/Device.h"

namespace engine {

// The device of the browser build: records like the headless one, opens web addresses in a
// new tab (never in the game's own), and vibrates where the browser can. Store addresses
// ("market://...") have no handler in a browser and are only recorded. A page cannot close its
// own tab: stopping the game would leave its last frame on screen, dead, so it never quits.
class WebDevice final : public RecordingDevice {
  public:
    void OpenUrl(const std::string& address) override;
    void Vibrate() override;
    bool CanQuit() const override { return false; }
    bool HasTouchScreen() const override;
};

}  // namespace engine
