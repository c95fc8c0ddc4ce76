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
    // The first enabled one; FindFirst walks without collecting, and skips inactive nodes.
    Environment* found = FindFirst<Environment>();
    if (found && found->enabled()) {
        return found;
    }
    for (Environment* other : FindAll<Environment>()) {
        if (other->IsActiveAndEnabled()) {
            return other;
        }
    }
    return nullptr;
}

QualityCosts QualityCosts::ForLevel(int level) {
    QualityCosts costs;
    if (level <= 1) {
        // Software rasterisers spend most of a frame filling pixels: the cheapest level draws
        // half the window's lines, a clean 2x upscale, and the next one keeps a little more.
        costs.resolutionScale = level == 0 ? 0.5f : 0.6f;
        costs.dither = level > 0;
        costs.vertexLighting = level == 0;
    } else if (level <= 3) {
        costs.shadows = true;
        costs.shadowMapSize = 1024;
    } else {
        costs.shadows = true;
        costs.shadowMapSize = 2048;
        costs.msaaSamples = 4;
    }
    return costs;
}

glm::ivec2 RenderSettings::TargetSize(glm::ivec2 window, float resolutionScale) const {
    window = glm::max(window, glm::ivec2(1));
    const float aspect = float(window.x) / float(window.y);
    // A choice of more lines than the screen has would only cost time for a picture no sharper.
    const int chosen = resolutionLines > 0 ? std::min(resolutionLines, window.y) : window.y;
    const float lines = float(chosen) * resolutionScale;
    const int height = std::max(int(std::lround(lines)), 1);
    return {std::max(int(std::lround(float(height) * aspect)), 1), height};
}

RenderSettings& RenderSettings::Current() {
    return settings;
}

}  // namespace engine
