#pragma once

#include <optional>

#include "platform/input/OrientationSensor.h"

namespace testing_support {

// The device's orientation sensor, played by a test: it answers what `seen` says and counts
// the starts and stops it is asked for. `seen` must outlive the source.
class FakeOrientationSource final : public engine::OrientationSource {
  public:
    struct Seen {
        int starts = 0;
        int stops = 0;
        engine::TiltStatus answer = engine::TiltStatus::On;
        std::optional<engine::DeviceOrientation> reading;
    };
    explicit FakeOrientationSource(Seen& seen) : seen_(seen) {}
    void Start() override { ++seen_.starts; }
    void Stop() override { ++seen_.stops; }
    engine::TiltStatus Status() const override { return seen_.answer; }
    std::optional<engine::DeviceOrientation> Latest() const override { return seen_.reading; }

  private:
    Seen& seen_;
};

}  // namespace testing_support
