#pragma once

#include <memory>

#include "platform/render/GlResources.h"
#include "platform/render/PostProcess.h"
#include "platform/render/RenderScale.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UiRenderer.h"

namespace engine {

// A frame: the 3D world into an off-screen picture at the quality's resolution
// (shadowed and multisampled as the quality asks), that picture over the window
// (colour-graded when the effect is on), then the UI on top at the window's own
// resolution so text stays sharp at every quality. The few graphics drawn with the world
// (a lens frame, a vignette) go into its picture before it is brought up.
class GlRenderer final : public Renderer {
  public:
    std::string Init() override;
    void Render(glm::ivec2 drawable) override;
    bool ReadPixels(glm::ivec2 drawable, std::vector<unsigned char>& rgba) override;
    Stats stats() const override { return stats_; }

    // What a frame at the adaptive scale pays for: the quality's own costs, with the shadow map
    // scaled with the picture's lines (no smaller than 256 texels).
    static QualityCosts ScaledCosts(QualityCosts costs, float adaptiveScale);

  private:
    // Draws the 3D world and brings it to the window; returns the picture's size.
    glm::ivec2 DrawWorld(glm::ivec2 drawable, const QualityCosts& quality, const RenderSettings& settings);
    // The scale the world is drawn at this frame, told the last frame's time once per frame.
    float AdaptiveScale(const RenderSettings& settings);

    // GPU copies, shaders and targets live as long as the window's context.
    std::unique_ptr<GlResources> resources_;
    SceneRenderer scene_;
    PostProcess post_;
    UiRenderer ui_;
    // Cleared when: every frame (gathered and counted again).
    SceneSnapshot snapshot_;
    // Follows the frames that draw the world. Cleared when: the adaptive scale is switched off.
    RenderScale adaptive_;
    uint64_t lastTimedFrame_ = 0;
    Stats stats_;
    uint64_t frame_ = 0;
    // What the window's context offers, asked once: a per-frame query is a round trip in WebGL.
    // Cleared when: never; one context per renderer.
    int largestTarget_ = 4096;
    bool windowHasDepth_ = true;
};

}  // namespace engine
