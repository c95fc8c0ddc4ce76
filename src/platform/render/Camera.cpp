/*
 * Builds a camera's view and projection from its node, and picks the main camera out of a registry
 * that cameras join when enabled and leave when disabled or destroyed.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Node.h"
#include "platform/core/Registry.h"

namespace engine {

glm::mat4 Camera::ViewMatrix() const {
    const Node& at = node();
    return glm::lookAt(at.Position(), at.Position() + at.Forward(), at.Up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // The clamp and the fallback aspect keep the projection finite: 180 degrees has no finite
    // half-angle tangent, and the perspective divides by the aspect.
    return glm::perspective(glm::radians(glm::clamp(fieldOfView, 0.5f, 170.0f)), aspect > 0 ? aspect : 1.0f,
                            nearClip, farClip);
}

glm::vec3 Camera::ViewportRay(glm::vec2 viewport, float aspect) const {
    // Flips y and widens 0..1 to -1..1, so (0.5, 0.25) becomes (0, 0.5).
    const glm::vec2 ndc(viewport.x * 2.0f - 1.0f, 1.0f - viewport.y * 2.0f);
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix(aspect) * ViewMatrix());
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return glm::normalize(glm::vec3(farPoint - nearPoint));
}

Camera::~Camera() {
    Registry<Camera>::Leave(*this);
}

void Camera::OnEnable() {
    Registry<Camera>::Join(*this);
}

void Camera::OnDisable() {
    Registry<Camera>::Leave(*this);
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* camera : Registry<Camera>::Members()) {
        if (!best || camera->depth > best->depth) {
            best = camera;
        }
    }
    return best;
}

}  // namespace engine
