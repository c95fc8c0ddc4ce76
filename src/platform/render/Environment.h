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
    glm::vec3 skyAmbient{0.38f, 0.42f, 0.5f};
    glm::vec3 groundAmbient{0.30f, 0.26f, 0.20f};
    glm::vec3 fogColor{0.88f, 0.80f, 0.68f};
    // Exponential-squared fog density per metre; 0 turns fog off.
    float fogDensity = 0.0035f;

    static Environment* Main();
};

// What a graphics quality level costs. The level itself is the device's
// (Device::QualityLevel, which the settings panel switches).
struct QualityCosts {
    float resolutionScale = 1.0f;  // of the render target's lines
    bool shadows = false;
    int shadowMapSize = 0;
    int msaaSamples = 0;
    // The present pass's noise that hides the banding of 8-bit gradients; the cheapest level
    // brings its picture to the window with a plain filtered copy instead.
    bool dither = true;
    // The sun and sky lit at the triangles' corners rather than at every pixel (fog stays per
    // pixel): the same light on our flat-faced meshes for a fraction of a software rasteriser's
    // shading.
    bool vertexLighting = false;

    // 0-1: reduced resolution (half, then 0.6 of the lines), no shadows, no anti-aliasing; 2-3: full
    // resolution and shadows; 4-5: sharper shadows and 4x anti-aliasing.
    static QualityCosts ForLevel(int level);
};

// Settings of the whole picture that the game chooses, kept for the run of the app
// (the game copies the colour effect and the resolution from the profile every frame).
struct RenderSettings {
    // Warm colour grading of the whole frame.
    bool colorGrading = false;
    // Lines of the render target, never more than the window's; 0 renders at the window's lines.
    int resolutionLines = 0;
    // The world's picture drawn at fewer lines while frames miss their budget (the UI keeps the
    // window's own); off draws every frame at the quality's and the resolution's lines.
    bool adaptiveScale = false;
    // What a player who never chose gets: the browser's canvas is a phone's whole screen.
#ifdef __EMSCRIPTEN__
    static constexpr bool kAdaptiveScaleByDefault = true;
#else
    static constexpr bool kAdaptiveScaleByDefault = false;
#endif

    // Render-target size for a window of the given size at a quality's scale: the
    // chosen lines (or the window's, when fewer) times the scale, at the window's shape.
    glm::ivec2 TargetSize(glm::ivec2 window, float resolutionScale) const;

    // The app's settings. Cleared when: an App starts.
    static RenderSettings& Current();
};

}  // namespace engine
