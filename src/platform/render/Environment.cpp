#include "platform/render/Environment.h"

#include <algorithm>
#include <cmath>

#include "platform/core/AppStatics.h"
#include "platform/core/Engine.h"

namespace engine {

namespace {
RenderSettings settings;
AppStatics::OnAppStart resetSettings{[] { settings = RenderSettings{}; }};
}  // namespace

Environment* Environment::Main() {
    if (!Engine::Exists()) {
        return nullptr;
    }
    for (Environment* environment : FindAll<Environment>()) {
        if (environment->IsActiveAndEnabled()) {
            return environment;
        }
    }
    return nullptr;
}

float RenderSettings::ResolutionScale() const {
    if (qualityLevel <= 0) {
        return 0.6f;
    }
    if (qualityLevel <= 2) {
        return 0.8f;
    }
    return 1.0f;
}

glm::ivec2 RenderSettings::TargetSize(glm::ivec2 window) const {
    window = glm::max(window, glm::ivec2(1));
    glm::vec2 size(window);
    // The chosen lines cap the picture's height; a window smaller than them is not upscaled.
    if (resolutionLines > 0 && float(resolutionLines) < size.y) {
        size *= float(resolutionLines) / size.y;
    }
    size *= ResolutionScale();
    return glm::max(glm::ivec2(std::lround(size.x), std::lround(size.y)), glm::ivec2(1));
}

RenderSettings& RenderSettings::Current() {
    return settings;
}

}  // namespace engine
