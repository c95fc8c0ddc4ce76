#pragma once

#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/input/TiltLook.h"

namespace engine {

// How far the device's orientation sensor has got.
enum class TiltStatus {
    Off,      // not asked for
    Asking,   // asked for: waiting for the player's permission or the first reading
    On,       // readings come
    Missing,  // this device has no sensor, or it never sent a reading
    Refused,  // the player (or the browser) said no
};

// Where readings come from: the page's sensor in the browser; a desktop has none.
class OrientationSource {
  public:
    virtual ~OrientationSource() = default;
    // Asks for the sensor (and, where the browser wants it, the player's permission). Called
    // from a tap, so a browser that asks only during one can ask.
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual TiltStatus Status() const = 0;
    virtual std::optional<DeviceOrientation> Latest() const = 0;
};

// The device's turning as look input: off until asked for, then each frame's turn since the
// last, for the view to add to the fingers' look.
class OrientationSensor final : public EngineService {
  public:
    static OrientationSensor& Get() { return Service<OrientationSensor>(); }

    // The platform installs its sensor at start-up; without one, asking for it finds it missing.
    void SetSource(std::unique_ptr<OrientationSource> source);

    void TurnOn();
    void TurnOff();
    TiltStatus status() const;
    // Degrees the device turned since the last call (x to the right, y upward); zero unless on.
    glm::vec2 TakeTurn();
    // The pose the device is held in now becomes the one turns count from.
    void Recentre() { tilt_.Recentre(); }

  private:
    std::unique_ptr<OrientationSource> source_;
    // Cleared when: TurnOff.
    bool wanted_ = false;
    TiltLook tilt_;
};

}  // namespace engine
