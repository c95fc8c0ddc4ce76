#include "platform/input/TiltLook.h"

#include <cmath>

namespace engine {

namespace {

// Device axes to the earth's (x east, y north, z up): the sensor's rotations about z, then x,
// then y.
glm::dmat3 PoseOf(const DeviceOrientation& reading) {
    const double a = glm::radians(reading.alpha);
    const double b = glm::radians(reading.beta);
    const double g = glm::radians(reading.gamma);
    // glm matrices are built column by column.
    const glm::dmat3 aboutZ{std::cos(a), std::sin(a), 0.0, -std::sin(a), std::cos(a), 0.0, 0.0, 0.0, 1.0};
    const glm::dmat3 aboutX{1.0, 0.0, 0.0, 0.0, std::cos(b), std::sin(b), 0.0, -std::sin(b), std::cos(b)};
    const glm::dmat3 aboutY{std::cos(g), 0.0, -std::sin(g), 0.0, 1.0, 0.0, std::sin(g), 0.0, std::cos(g)};
    return aboutZ * aboutX * aboutY;
}

// The screen's right, up and toward-the-player axes in device axes.
glm::dmat3 ScreenAxes(int screenAngle) {
    const double t = glm::radians(double(screenAngle));
    return glm::dmat3{std::cos(t), -std::sin(t), 0.0, std::sin(t), std::cos(t), 0.0, 0.0, 0.0, 1.0};
}

float Wrapped(float degrees) {
    return std::remainder(degrees, 360.0f);
}

}  // namespace

void TiltLook::Recentre() {
    reference_.reset();
}

glm::vec2 TiltLook::Follow(const DeviceOrientation& reading) {
    const glm::dmat3 pose = PoseOf(reading);
    if (!reference_ || reading.screenAngle != referenceScreenAngle_) {
        reference_ = pose;
        referenceScreenAngle_ = reading.screenAngle;
        given_ = glm::vec2(0.0f);
        return glm::vec2(0.0f);
    }
    const glm::vec2 offset = OffsetFromReference(pose);
    const glm::vec2 turn{Wrapped(offset.x - given_.x), offset.y - given_.y};
    given_ = offset;
    return turn;
}

glm::vec2 TiltLook::OffsetFromReference(const glm::dmat3& pose) const {
    // Where the back of the screen (the way the player looks through it) now points, in the
    // reference's screen axes.
    const glm::dmat3 screen = ScreenAxes(referenceScreenAngle_);
    const glm::dvec3 forward =
        glm::transpose(screen) * glm::transpose(*reference_) * pose * glm::dvec3(0.0, 0.0, -1.0);
    const double yaw = std::atan2(forward.x, -forward.z);
    const double pitch = std::atan2(forward.y, std::hypot(forward.x, forward.z));
    return glm::vec2(float(glm::degrees(yaw)), float(glm::degrees(pitch)));
}

}  // namespace engine
