/*
 * Joins a platform sensor to the view's look input. Until TurnOn sets wanted_, the source's own
 * status is not consulted; once it reports On, TakeTurn passes its latest reading to TiltLook,
 * which returns the turn since the previous one.
 */
#include "platform/input/OrientationSensor.h"

namespace engine {

void OrientationSensor::SetSource(std::unique_ptr<OrientationSource> source) {
    TurnOff();
    source_ = std::move(source);
}

void OrientationSensor::TurnOn() {
    // Missing and Refused fall through, so another call asks the source again.
    const TiltStatus now = status();
    if (now == TiltStatus::On || now == TiltStatus::Asking) {
        return;
    }
    wanted_ = true;
    tilt_.Recentre();
    if (source_) {
        source_->Start();
    }
}

void OrientationSensor::TurnOff() {
    if (wanted_ && source_) {
        source_->Stop();
    }
    wanted_ = false;
}

TiltStatus OrientationSensor::status() const {
    if (!wanted_) {
        return TiltStatus::Off;
    }
    return source_ ? source_->Status() : TiltStatus::Missing;
}

glm::vec2 OrientationSensor::TakeTurn() {
    const std::optional<DeviceOrientation> reading =
        status() == TiltStatus::On ? source_->Latest() : std::nullopt;
    if (!reading) {
        // Whatever the device did while the readings stopped is not a turn of the view.
        tilt_.Recentre();
        return glm::vec2(0.0f);
    }
    return tilt_.Follow(*reading);
}

}  // namespace engine
