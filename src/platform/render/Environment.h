#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

// A scene's look: sky, ambient light and fog. The first enabled one in the loaded
// scenes applies; without one the defaults below hold.
class Environment : public Component {
  public:
    glm::vec3 skyTop{0.36f, 0.56f, 0.82f};
    glm::vec3 skyHorizon{0.93f, 0.82f, 0.66f};
    glm::vec3 ground{0.42f, 0.38f, 0.30f};
    // Light from the sky (upward faces) and bounced from the ground (downward faces).
    glm::vec3 skyAmbient{0.42f, 0.47f, 0.56f};
    glm::vec3 groundAmbient{0.30f, 0.26f, 0.20f};
    glm::vec3 fogColor{0.88f, 0.80f, 0.68f};
    // Exponential-squared fog density per metre; 0 turns fog off.
    float fogDensity = 0.0035f;

    static Environment* Main();
};

// Settings of the whole picture that the player or the platform chooses, kept for
// the run of the app. The colour effect, quality level and resolution come from the
// profile; the renderer reads them every frame.
struct RenderSettings {
    // Warm colour grading of the whole frame.
    bool colorGrading = false;
    // 0 (fastest) to 5 (best). 0: reduced resolution, no shadows, no anti-aliasing;
    // 3: full resolution, shadows; 5: full resolution, sharper shadows, anti-aliasing.
    int qualityLevel = 0;
    // Lines of the render target: 506, 720 or 1080; 0 renders at the window's size.
    int resolutionLines = 0;

    // Fraction of the window's (or the chosen lines') resolution rendered at this quality.
    float ResolutionScale() const;
    bool ShadowsOn() const { return qualityLevel >= 3; }
    int ShadowMapSize() const { return qualityLevel >= 5 ? 2048 : 1024; }
    int MsaaSamples() const { return qualityLevel >= 5 ? 4 : 0; }
    // Render-target size for a window of the given size.
    glm::ivec2 TargetSize(glm::ivec2 window) const;

    // The app's settings. Cleared when: an App starts.
    static RenderSettings& Current();
};

}  // namespace engine
