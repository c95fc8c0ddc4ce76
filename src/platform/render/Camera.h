#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

// A view into the scene from its node (looking along -Z). The enabled camera with the
// highest `depth` draws the frame; the weapon kit narrows `fieldOfView` for the scope
// and its bullet camera takes over by being enabled with a higher depth.
class Camera : public Component {
  public:
    ~Camera() override;

    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClip = 0.1f;
    float farClip = 1500.0f;
    glm::vec4 clearColor{0.55f, 0.7f, 0.85f, 1.0f};
    // Paint the sky gradient behind the scene (off: plain clearColor).
    bool drawSky = true;
    // Higher draws in front; the highest enabled camera is the main view.
    int depth = 0;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // Screen point (0..1, y down) to a world-space ray direction.
    glm::vec3 ViewportRay(glm::vec2 viewport, float aspect) const;

    // The camera that draws the frame: highest depth among the enabled, active ones (of two at the
    // same depth, the one enabled first).
    static Camera* Main();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
