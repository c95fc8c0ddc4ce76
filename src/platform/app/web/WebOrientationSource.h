#pragma once

#include <optional>

#include "platform/input/OrientationSensor.h"

namespace engine {

// The page's orientation sensor: the browser's deviceorientation events, asked for with the
// player's permission where the browser wants one. A browser that has the events but no sensor
// sends none (or empty ones): after a short wait it counts as missing.
class WebOrientationSource final : public OrientationSource {
  public:
    void Start() override;
    void Stop() override;
    TiltStatus Status() const override;
    std::optional<DeviceOrientation> Latest() const override;
};

}  // namespace engine
