#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace engine {

// One reading of the device's orientation sensor: the browser's Euler angles in degrees (alpha
// about the vertical, beta about the device's x axis, gamma about its y axis, applied in that
// order) and how far the screen's content is turned from the device's natural way up (0, 90,
// 180 or 270: a phone held sideways reports 90 or 270 depending on which way it was turned).
struct DeviceOrientation {
    double alpha = 0.0;
    double beta = 0.0;
    double gamma = 0.0;
    int screenAngle = 0;
};

// Turns the device's turning into the view's: how far the back of the screen has swung to the
// right and up since the last reading, in degrees, measured in the screen's own axes as they
// were at the last recentre. Holding the phone either way round turns the view the same way.
class TiltLook {
  public:
    // Degrees to turn the view since the last reading (x to the right, y upward). The first
    // reading after a recentre, or after the screen turned, only takes the pose: it turns nothing.
    glm::vec2 Follow(const DeviceOrientation& reading);
    // The next reading becomes the pose the turns count from.
    void Recentre();

  private:
    glm::vec2 OffsetFromReference(const glm::dmat3& pose) const;

    // Cleared when: Recentre; set by the first reading after it.
    std::optional<glm::dmat3> reference_;
    int referenceScreenAngle_ = 0;
    // The offset from the reference already handed out. Cleared when: the reference is taken.
    glm::vec2 given_{0.0f};
};

}  // namespace engine
