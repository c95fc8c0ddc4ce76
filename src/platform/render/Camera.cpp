#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"

namespace engine {

glm::mat4 Camera::ViewMatrix() const {
    const Node& at = node();
    return glm::lookAt(at.Position(), at.Position() + at.Forward(), at.Up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(glm::clamp(fieldOfView, 0.5f, 170.0f)), aspect > 0 ? aspect : 1.0f,
                            nearClip, farClip);
}

glm::vec3 Camera::ViewportRay(glm::vec2 viewport, float aspect) const {
    const glm::vec2 ndc(viewport.x * 2.0f - 1.0f, 1.0f - viewport.y * 2.0f);
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix(aspect) * ViewMatrix());
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return glm::normalize(glm::vec3(farPoint - nearPoint));
}

namespace {
// Walks the active tree without collecting it: game code asks every frame.
void FindBest(const Node& node, Camera*& best) {
    if (!node.activeSelf()) {
        return;
    }
    for (const auto& component : node.components()) {
        if (auto* camera = dynamic_cast<Camera*>(component.get());
            camera && camera->IsActiveAndEnabled() && (!best || camera->depth > best->depth)) {
            best = camera;
        }
    }
    for (const auto& child : node.children()) {
        FindBest(*child, best);
    }
}
}  // namespace

Camera* Camera::Main() {
    if (!Engine::Exists()) {
        return nullptr;
    }
    Camera* best = nullptr;
    Engine::Get().ForEachRoot([&best](const Node& root) { FindBest(root, best); });
    return best;
}

}  // namespace engine
