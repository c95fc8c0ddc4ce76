#pragma once

#include <string>

#include <glm/glm.hpp>
#include "platform/render/GlApi.h"

#include "platform/render/GlShader.h"

namespace engine {

// The off-screen picture the 3D world is drawn into (at the quality's resolution,
// multisampled at the best quality) and the full-screen pass that brings it to the
// window, colour-graded when the colour effect is on.
class PostProcess {
  public:
    ~PostProcess();
    std::string Init();

    // Makes the targets fit; returns the framebuffer to draw the world into.
    GLuint Begin(glm::ivec2 size, int samples);
    // Resolves the multisampled picture and draws it over the window's `windowSize`; without
    // grading or dither that is a filtered copy as one textured rectangle.
    void Finish(glm::ivec2 windowSize, bool colorGrading, bool dither, float time);

    glm::ivec2 size() const { return size_; }

  private:
    void Release();

    GlShader present_;
    GlShader copy_;
    GLint copySourceUniform_ = -1;
    GLint gradeUniform_ = -1, ditherUniform_ = -1, timeUniform_ = -1, sourceUniform_ = -1, texelUniform_ = -1;
    GLuint emptyVao_ = 0;
    // Remade when the picture's size or sampling changes. Cleared when: the renderer goes.
    // The picture that is sampled.
    GLuint resolveFbo_ = 0, colorTexture_ = 0, depthBuffer_ = 0;
    // The multisampled one drawn into at the best quality.
    GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    glm::ivec2 size_{0};
    int samples_ = -1;
};

}  // namespace engine
